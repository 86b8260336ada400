// The one options record of the program.
#include "core/options.h"

namespace plavendo {

Options options;

}  // namespace plavendo
