#pragma once

#include "app/SceneBase.h"
#include "core/Math.h"
#include "scene/Canvas.h"
#include "scene/Sprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace shaadi {

// The spa makeover: the bride's face and a five-page panel of thirteen tools.
//
// Files by concern:
//   Spa_View.cpp        the scene, its layout, ambient animations and the panel
//   Spa_Tools.cpp       picking, dragging, finishing and putting back a tool
//   Spa_Masks.cpp       the two face masks, the shower and the towel
//   Spa_FaceTools.cpp   the cucumber slices, rinse, steamer, pimples, tweezers, glow
class Spa_View : public Screen<Spa_View, LateListenerScene> {
public:
    static constexpr const char* kClassName = "Spa_View";
    static constexpr int kToolCount = 13;
    static constexpr int kMarkerCount = 24;
    static constexpr int kDropCount = 15;
    static constexpr int kPageCount = 5;
    // The dragged tool sits this far above the finger so the finger does not hide it.
    static constexpr float kToolLift = 50;

    ~Spa_View() override;

    bool init() override;
    void update(float dt) override;

    void changBottomPanel();
    void reset();
    void UINevigate(int n);

    bool onTouchesBegan(stage::Touch& touch) override;
    void onTouchesMoved(stage::Touch& touch) override;
    void onTouchesEnded(stage::Touch& touch) override;
    void onTouchesCancelled(stage::Touch& touch) override;

    void checkViewDone();
    void setMask();
    void checkcucumberset();

    // ---- the face ----------------------------------------------------------
    float topOffset = 0;
    stage::Sprite* bgSprite = nullptr;
    stage::Sprite* characterSprite = nullptr;
    stage::Sprite* blinkSprite = nullptr;
    stage::Sprite* browSprite = nullptr;
    stage::Sprite* hairSprite = nullptr;
    stage::Sprite* mask1Sprite = nullptr;
    stage::Sprite* mask2Sprite = nullptr;
    stage::Sprite* dirtSprite = nullptr;
    stage::Sprite* injurySprite = nullptr;
    stage::Sprite* cucumberLeft = nullptr;
    stage::Sprite* cucumberRight = nullptr;
    stage::Sprite* eyeDirtLeft = nullptr;
    stage::Sprite* eyeDirtRight = nullptr;
    std::vector<stage::SpritePtr> browHairs;
    std::vector<stage::SpritePtr> pimples;

    // ---- the panel ---------------------------------------------------------
    stage::Sprite* bottomPanel = nullptr;
    stage::Sprite* nextArrow = nullptr;
    stage::Sprite* prevArrow = nullptr;
    std::vector<stage::SpritePtr> panelItems; // item k at index k - 1
    stage::Sprite* useItem1 = nullptr;
    stage::Sprite* useItem2 = nullptr;
    stage::Sprite* useItem3 = nullptr;
    stage::Sprite* useItem4 = nullptr;
    stage::Sprite* useItem5 = nullptr;
    stage::Sprite* useItem6 = nullptr;
    int page = 0;

    // ---- painting and washing ---------------------------------------------
    stage::Canvas* revealCanvas = nullptr;
    stage::Sprite* brushSprite = nullptr;
    std::vector<stage::Vec2> checkPoints;
    std::array<stage::Sprite*, 100> markers{};
    std::vector<stage::Vec2> dropPoints;
    std::array<stage::Sprite*, 100> drops{};

    // ---- the tool in use ---------------------------------------------------
    stage::Sprite* usedTool = nullptr;
    int selectedTool = 0;
    stage::Node* toolParticle = nullptr;
    stage::Sprite* probeSprite = nullptr;
    bool maskCaptured = false;
    int progressCount = 0;
    std::array<bool, 50> stageDone{};
    uint32_t soundId = 0;

    // Panel item k (1..13).
    stage::Sprite* item(int k) const { return panelItems[static_cast<size_t>(k - 1)].get(); }
    // The blink's pause, drawn once per visit.
    float blinkInterval() const { return blinkDelay_; }

protected:
    void onBackKey() override;

private:
    void fitToScreen();
    void buildFace();
    void buildPanel();
    void buildPaintingMachinery();
    void startBlink();
    void startDrips();
    bool tapMenuButton();
    bool tapArrow(stage::Sprite* arrow, int step);

    // Tool handling.
    bool hits(stage::Node* node) const;
    bool pickTool();
    void pickTool(int code, stage::Sprite* fromNode);
    void addToolParticle(int code);
    void addProbe(int code);
    void playToolSound(const char* file, float wait);
    void stopToolSound();
    void runJob(stage::Touch& touch);
    void completeJob();
    void putBackAfterJob(stage::Sprite* panelNode);
    void removeToolFromScene();
    void putBackOnRelease();

    // Masks, shower and towel.
    void withFlatScale(const std::function<void()>& draw);
    void paintMask(stage::Touch& touch);
    void completeMask();
    void resetMarkers();
    void showerMove();
    void showerFrame(int code);
    void towelMove();
    stage::Sprite* showerMask(int code) const;

    // Eye, skin and brow tools.
    void dropSlice();
    void rinseMove();
    void rubMove(stage::Vec2 offset);
    void pimpleMove();
    void tweezersMove();
    int pimplesGoneOrGoing() const;

    void moveProbe(stage::Vec2 offset);
    static void stopSoundEffect(uint32_t id);

    float blinkDelay_ = 2;
};

} // namespace shaadi
