// The entry window: METAR and SPECI composers.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireMetar() {}

}  // namespace observation
