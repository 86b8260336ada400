#include "core/options.h"

namespace plavendo {

Options options;

}  // namespace plavendo
