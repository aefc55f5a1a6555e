// The entry window: SYNOP composer.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireSynop() {}

}  // namespace observation
