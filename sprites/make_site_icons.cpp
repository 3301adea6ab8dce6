// Draws a game's icons for its page of the site from the sprite that its add_game() names: the
// scalable icon (the page's favicon, the index's picture) and the PNG icons that the web app
// manifest names, each the drawing enlarged by the largest whole factor that fits, so that no
// pixel of them is smoothed. Built for node with the browser's build, and run there.
//
//   make_site_icons DIR SPRITE    writes DIR/icon.svg and DIR/icon-SIZE.png
#include "sprite_icon.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The sizes of the web app manifest's icons: what an installing browser asks for at the least
// (192) and for its splash screen (512).
constexpr int pngSizes[] = {192, 512};

bool write(const std::string& path, const std::string& contents) {
    std::ofstream file(path, std::ios::binary);
    file << contents;
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "make_site_icons: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_site_icons DIR SPRITE\n");
        return 2;
    }
    const std::string directory = argv[1];
    const form::Picture* sprite = sprites::spriteNamed(argv[2]);
    if (!sprite) {
        std::fprintf(stderr, "make_site_icons: no sprite is called %s (car1 to car4, flag)\n",
                     argv[2]);
        return 2;
    }
    const sprites::IconPixels drawing = sprites::cutOut(*sprite);
    if (!write(directory + "/icon.svg", sprites::svgOf(drawing)))
        return 1;
    for (const int size : pngSizes) {
        const sprites::IconPixels icon = sprites::centredOn(
            sprites::enlarged(drawing, sprites::wholeFactorFor(drawing, size)), size);
        if (!write(directory + "/icon-" + std::to_string(size) + ".png", sprites::pngOf(icon)))
            return 1;
    }
    return 0;
}
