#pragma once

// The whole calculator core: workspace, conversions and every command handler.
#include "calc/kernels.h"
#include "calc/product.h"
#include "calc/square.h"
#include "calc/two_step.h"
#include "commands/guidance.h"
#include "commands/memory.h"
#include "commands/reset.h"
#include "workspace/arithmetic.h"
#include "workspace/blanks.h"
#include "workspace/cell_grid.h"
#include "workspace/convert.h"
#include "workspace/error_box.h"
#include "workspace/errors.h"
#include "workspace/extended.h"
#include "workspace/messages.h"
#include "workspace/workspace.h"
