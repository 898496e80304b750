#pragma once
// The program's --demo icon: the menu icon, the stickman's head on a sun in the sky, for a
// square screen of any size (scripts/make-desktop-art.sh draws every size and rounds the corners).
namespace Zorvin {

void BuildIconDemo();

}  // namespace Zorvin
