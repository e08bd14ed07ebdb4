#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/DraggedTool.h"
#include "app/mechanics/PagedPanel.h"
#include "app/mechanics/RestCue.h"
#include "app/mechanics/RevealPainter.h"
#include "core/Math.h"
#include "scene/Canvas.h"
#include "scene/Sprite.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace shaadi {

// The thirteen spa tools; each is also the number of the panel item it
// comes from.
enum class SpaTool {
    None = 0,
    FaceMask = 1,     // paints the first mask over the dirt
    Towel = 2,        // dries the drops the shower left
    Shower = 3,       // washes the first mask off
    HerbalMask = 4,   // paints the second mask over the injury
    SecondTowel = 5,  // as the towel
    SecondShower = 6, // washes the second mask off
    Slices = 7,       // cucumber slices onto the eyes
    Rinse = 8,        // rinses the slices and the dirt round the eyes away
    Steamer = 9,      // steams the face
    PimpleRemover = 10,
    Tweezers = 11,  // plucks the stray brow hairs
    GlowCream = 12, // the two glowing tools rub the face
    GlowSerum = 13,
};

inline int toolNumber(SpaTool tool) {
    return static_cast<int>(tool);
}

// The spa makeover: the bride's face and a five-page panel of thirteen tools.
//
// Files by concern:
//   Spa_View.cpp        the scene, its layout, ambient animations and the panel
//   Spa_Tools.cpp       the table of tools: picking, dragging, finishing, putting back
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

    // Where things stand among the layer's children.
    enum Z : int {
        kBackgroundZ = 0,
        kFaceZ = 1,
        kMaskZ = 2,
        kCanvasZ = 3,
        kFaceDetailZ = 4, // brows, hair, blink, pimples
        kEyeDirtZ = 5,
        kSliceZ = 6,
        kPanelZ = 7,
        kDropZ = 10,
        kPluckedHairZ = 20,
        kToolInHandZ = 50,
    };

    bool init() override;
    void update(float dt) override;

    // Turns the panel by `step` pages; the slices leave the eyes.
    void changBottomPanel(int step);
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
    // What the steamer and the two glowing tools leave on the face: each
    // grows with its rubs and stays once its job is done.
    stage::Sprite* steamedFace = nullptr;
    stage::Sprite* creamGlow = nullptr;
    stage::Sprite* serumSparkle = nullptr;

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
    // A faded copy of each tray picture that can stay away from its slot
    // (the slices on the eyes, the glowing tools after their job): the slot
    // shows what was there while the picture is away, tool in hand apart.
    std::array<stage::Sprite*, 4> trayGhosts{};
    static constexpr uint8_t kTrayGhostOpacity = 120;
    // The tray pictures that can stay away, in the order of trayGhosts.
    std::array<stage::Sprite*, 4> awayTrays() const {
        return {useItem3, useItem4, useItem5, useItem6};
    }
    PagedPanel panel;
    // The two seconds before the tools are ready show as a clock on the panel.
    RestCue entryRest;

    // ---- painting and washing ---------------------------------------------
    // The masks are painted through it; its canvas is `revealCanvas`.
    RevealPainter painter;
    stage::Canvas* revealCanvas = nullptr;
    std::vector<stage::Sprite*> drops;

    // ---- the tool in use ---------------------------------------------------
    DraggedTool tool;
    SpaTool selectedTool = SpaTool::None;
    stage::Node* toolParticle = nullptr;
    // Travels hidden with some tools; the jobs test its box or position.
    stage::Sprite* probeSprite = nullptr;
    bool maskCaptured = false;
    // The steamer's and the glowing tools' rubs, and the pimples popped.
    int progressCount = 0;
    std::array<bool, kToolCount + 1> stageDone{};
    uint32_t soundId = 0;

    // Panel item k (1..13).
    stage::Sprite* item(int k) const { return panelItems[static_cast<size_t>(k - 1)].get(); }
    stage::Sprite* item(SpaTool t) const { return item(toolNumber(t)); }
    bool isDone(SpaTool t) const { return stageDone[static_cast<size_t>(toolNumber(t))]; }
    int page() const { return panel.page(); }
    // The points of the face a mask must cover, in the layer's space.
    static std::span<const stage::Vec2> checkPoints();
    // The rub's picture on the face of the steamer and the glowing tools;
    // none for the other tools.
    stage::Sprite* faceResultOf(SpaTool t) const;
    // The blink's pause, drawn once per visit.
    float blinkInterval() const { return blinkDelay_; }

protected:
    void onBackKey() override;

private:
    struct ToolRow;
    static const ToolRow& rowOf(SpaTool tool);

    void fitToScreen();
    void buildFace();
    void buildPanel();
    void buildPaintingMachinery();
    void buildToolInHand();
    void startBlink();
    void startDrips();
    bool tapMenuButton();
    bool tapArrow(stage::Sprite* arrow, int step);

    // Tool handling (Spa_Tools.cpp).
    bool pickTool();
    void pickTool(SpaTool code, stage::Sprite* fromNode);
    void runJob(stage::Touch& touch);
    void playToolSound(const char* file, float wait);
    void stopToolSound();
    void recordJob();
    // The tool in hand has done its job: it leaves the hand (the tray shows
    // its picture again unless `trayBack` is false or the tool's pictures
    // wait for its next release).
    void leaveHand(bool trayBack = true);
    // The same, and the tool's sound stops.
    void putBackAfterJob(bool trayBack = true);
    void putBackOnRelease();
    void dropToolExtras();

    // Masks, shower and towel (Spa_Masks.cpp).
    void paintMask(stage::Touch& touch);
    void completeMask();
    void showerMove(stage::Touch& touch);
    void showerFrame(SpaTool code);
    bool showerWashes(SpaTool code) const;
    void washedOff(SpaTool code);
    void towelMove(stage::Touch& touch);
    stage::Sprite* showerMask(SpaTool code) const;

    // Eye, skin and brow tools (Spa_FaceTools.cpp).
    void dropSlice();
    void rinseMove(stage::Touch& touch);
    void rubMove(stage::Touch& touch);
    void pimpleMove(stage::Touch& touch);
    void tweezersMove(stage::Touch& touch);
    int pimplesGoneOrGoing() const;

    void moveProbe(stage::Vec2 offset);
    // The rub's picture follows its count; back to what is done on release.
    void showRubbing(SpaTool t);
    void showRubResult(SpaTool t);
    void showTrayGhosts();

    float blinkDelay_ = 2;
    stage::Vec2 probeOffset_;
};

} // namespace shaadi
