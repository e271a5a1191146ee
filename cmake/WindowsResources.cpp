// On Windows a library's resources are its own module's, linked in from its
// resource script: there is no table to register.
#include "Module.h"

namespace plugin {

const VtrResourceTable kResources{};

}  // namespace plugin
