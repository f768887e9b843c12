#pragma once

class QPainter;

// The calculator's icon, a bracketed 3 x 3 matrix in yellow and white on green, painted into
// a square of size pixels. The design is on a 32-unit grid; packaging/linearium.svg is the
// same drawing as a vector file.
void PaintIcon(QPainter& painter, int size);
