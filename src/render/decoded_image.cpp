#include "render/decoded_image.h"

#include <stb_image.h>

namespace vantreval {

DecodedImage decodeImage(const std::string& path, const std::function<int(int)>& channelsFor) {
    DecodedImage image;
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &fileChannels)) return image;
    const int wanted = channelsFor(fileChannels);
    stbi_set_flip_vertically_on_load_thread(0);
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &fileChannels, wanted);
    if (!pixels) return image;
    image.pixels = {pixels, stbi_image_free};
    image.width = width;
    image.height = height;
    image.fileChannels = fileChannels;
    image.channels = wanted;
    return image;
}

} // namespace vantreval
