// The entry window: observation save.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireSave() {}

}  // namespace observation
