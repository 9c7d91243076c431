#include "tools/demo_data.h"

namespace demo {

void MakeScreenArt(DataSet&) {}

}  // namespace demo
