/*
 * Builds a box title from the fixed caption and the power text.
 */
#include "common/texts.h"

namespace velorin {

std::string powerTitle(std::string_view powerText)
{
    std::string title(kCaption);
    title += " Puissance k= ";
    title += powerText;
    return title;
}

} // namespace velorin
