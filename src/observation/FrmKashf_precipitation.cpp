// The entry window: precipitation, evaporation, snow, radiation and sunshine.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wirePrecipitation() {}

}  // namespace observation
