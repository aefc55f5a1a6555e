// The entry window: total cloud and cloud layers.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireClouds() {}

}  // namespace observation
