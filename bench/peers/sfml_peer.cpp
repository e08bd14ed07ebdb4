// The same turning sprites as sdl_peer's, drawn by SFML (Debian's
// libsfml-dev) the fast way it offers: one vertex array, one draw a frame.
//
//   sfml_peer sprites N FRAMES [smooth]   prints the time and CPU of a frame;
//                                         smooth: bilinear filtering (SFML's default is nearest)
#include "SpriteField.h"

#include <SFML/Graphics.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int sprites(int count, int frames, bool smooth) {
    sf::RenderWindow window(sf::VideoMode(peers::kWindowWidth, peers::kWindowHeight), "peer");
    window.setVerticalSyncEnabled(false);
    const std::vector<uint8_t> pixels = peers::picture();
    sf::Image image;
    image.create(peers::kPictureSize, peers::kPictureSize, pixels.data());
    sf::Texture texture;
    if (!texture.loadFromImage(image))
        return 1;
    texture.setSmooth(smooth);
    sf::RenderStates states;
    states.texture = &texture;
    // The picture is premultiplied.
    states.blendMode = sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);
    std::vector<peers::Sprite> field = peers::field(count);
    sf::VertexArray vertices(sf::Triangles, field.size() * 6);
    const float size = peers::kPictureSize;
    const float uv[8] = {0, 0, size, 0, size, size, 0, size};
    auto frame = [&] {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        for (size_t i = 0; i < field.size(); ++i) {
            float at[8];
            uint8_t c[4];
            peers::turnOneFrame(field[i], at, c);
            const sf::Color colour(c[0], c[1], c[2], c[3]);
            int n = 0;
            for (int k : {0, 1, 2, 0, 2, 3})
                vertices[i * 6 + static_cast<size_t>(n++)] =
                    sf::Vertex({at[2 * k], at[2 * k + 1]}, colour, {uv[2 * k], uv[2 * k + 1]});
        }
        window.clear(sf::Color::Black);
        window.draw(vertices, states);
        window.display();
    };
    peers::timeFrames(frame, frames);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "sprites")
        return sprites(std::atoi(argv[2]), std::atoi(argv[3]),
                       argc == 5 && std::string(argv[4]) == "smooth");
    std::fprintf(stderr, "usage: sfml_peer sprites N FRAMES [smooth]\n");
    return 2;
}
