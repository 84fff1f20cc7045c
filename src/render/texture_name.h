#pragma once
// A GL texture object's name as the code outside render holds it, so that
// code needs no GL header; 0 is no texture.
namespace vantreval {

using TextureName = unsigned int;

} // namespace vantreval
