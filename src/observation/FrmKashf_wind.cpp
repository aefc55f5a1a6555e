// The entry window: wind and visibility.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireWind() {}

}  // namespace observation
