#include "tools/demo_data.h"

namespace demo {

void MakeSounds(DataSet&) {}

}  // namespace demo
