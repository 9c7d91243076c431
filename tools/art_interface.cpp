#include "tools/demo_data.h"

namespace demo {

void MakeInterfaceArt(DataSet&) {}

}  // namespace demo
