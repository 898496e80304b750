#pragma once
// The program's --demo gallery: every head skin and expression, the bomb and its explosion,
// code-drawn shapes, a picture, lines, particles, world texts and an overlay panel.
namespace Zorvin {

void BuildGalleryDemo();

}  // namespace Zorvin
