// The entry window: barometer, barograph and derived quantities.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wirePressure() {}

}  // namespace observation
