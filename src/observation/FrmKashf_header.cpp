// The entry window: frame, report types, hour, date, file names, observer, picker openers.
#include "observation/FrmKashf.h"

namespace observation {

void FrmKashf::wireHeader() {}

}  // namespace observation
