#include <cstdio>

#include "linearium.h"

// Until the window exists, start-up runs on the workspace alone and says what it would show.
int main() {
  linearium::Workspace ws;
  linearium::FormCreate(ws);
  std::printf("ЛИНЕАРИУМ: the window is not built yet; start-up gives %d x %d grids.\n",
              ws.StringGrid1.ColCount(), ws.StringGrid1.RowCount());
  return 0;
}
