#pragma once
// What each rewarded placement gives, in the words of the bonus card that pays it when there
// is no ad network (English source texts; the card draws them in the player's language).
#include <string>

namespace app {

std::string DescribeBonus(const std::string& placement);

}  // namespace app
