#pragma once

#include "core/Math.h"
#include "scene/Sprite.h"
#include "scenes/ceremonies/CeremonyScreen.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace shaadi {

// The ring ceremony: a memory game of sixteen face-down cards, eight pairs of
// ring pictures, on a 4 x 4 grid over the picture of the ring. Two cards are
// turned at a time; a pair leaves the table, two different cards turn face
// down again. When the last pair has gone the ring is celebrated and the menu
// button pulses.
class EngagementView : public Screen<EngagementView, CeremonyScreen> {
public:
    static constexpr const char* kClassName = "EngagementView";
    static constexpr int kCardCount = 16;
    static constexpr int kPairCount = kCardCount / 2;
    // Input stays off while the second card of an attempt shows.
    static constexpr float kSecondCardLock = 1.3f;
    // From the last pair's touch to the celebration.
    static constexpr double kCelebrationDelay = 1.0;
    // Where the faces stand against their covers.
    static constexpr stage::Vec2 kFaceOffset{2, -4};
    static constexpr stage::Vec2 kCelebrationAt{386, 561};

    enum Z : int {
        kTableZ = 0, // background, ring and cards, in the order they are added
        kMenuZ = 100,
    };

    bool init() override;
    // Deals the sixteen cards onto the shuffled grid.
    void create_playarea();
    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* ringSprite = nullptr;
    std::array<stage::Sprite*, kCardCount> faces{};
    std::array<stage::Sprite*, kCardCount> covers{};
    // The grid's points, shuffled: card k lies on gridPositions[k].
    std::vector<stage::Vec2> gridPositions;
    int openCount = 0;
    std::string firstCardName;
    int pairCount = 0;

    // The ring picture (1 to 8) on card k; cards k and k + 8 show the same.
    static int pictureOf(int card);
    // The other card of card k's pair.
    static int partnerOf(int card);
    // The grid's sixteen points, rows from the top, columns from the left.
    static std::span<const stage::Vec2> gridPoints();

private:
    void shuffleGrid();
    void dealCard(int card);
    void turnFaceUp(int card);
    void turnAllFaceDown();
    void leaveTable(stage::Node* node);
    void pairFound(int card);
    void celebrate();
};

} // namespace shaadi
