#include "core/options.h"

namespace plavendo {

TOptions options;

}  // namespace plavendo
