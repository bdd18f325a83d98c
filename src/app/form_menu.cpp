// The main menu: Quillet (the program editor), Kestrum (the lab panel) and Help. The
// switching between the modes arrives with the lab panel; until then the editor is the
// only mode and the items leave it as it is.

#include "app/t_form1.h"

namespace app {

void TForm1::MenuItem1Click() {}

void TForm1::MenuItem2Click() {}

void TForm1::MenuItem3Click() {}

}  // namespace app
