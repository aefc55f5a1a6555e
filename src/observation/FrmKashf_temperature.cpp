// The entry window: temperatures, extremes and soil.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireTemperature() {}

}  // namespace observation
