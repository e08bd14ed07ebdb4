// Picking a spa tool from the panel, dragging it, finishing its job and
// putting it back.

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/Particles.h"
#include "scenes/spa/Spa_View.h"
#include "services/Audio.h"
#include "services/Services.h"

namespace shaadi {

using stage::Vec2;

namespace {

constexpr Vec2 kCelebrationPoint{384, 520};

struct ToolPicture {
    const char* image;
    Vec2 anchor; // {-1, -1}: the image's own
};

ToolPicture toolPicture(int code) {
    switch (code) {
    case 1:
        return {"Spa_UseItem_1.png", {-1, -1}};
    case 2:
    case 5:
        return {"Used_Towel.png", {0.5f, 0.1f}};
    case 3:
    case 6:
        return {"SV_Panel_Shower_Use.png", {0.5f, 0.2f}};
    case 4:
        return {"Spa_UseItem_2.png", {-1, -1}};
    case 7:
        return {"Spa_Cucumber.png", {-1, -1}};
    case 8:
        return {"SV_Panel_Shower_Use.png", {0.5f, 0.5f}};
    case 9:
        return {"Spa_PanelItem_9.png", {-1, -1}};
    case 10:
        return {"Pimpleremover.png", {-1, -1}};
    case 11:
        return {"EyebrowToolUse1.png", {-1, -1}};
    case 12:
        return {"Spa_UseItem_5.png", {-1, -1}};
    default:
        return {"Spa_UseItem_6.png", {-1, -1}};
    }
}

bool isMaskTool(int code) {
    return code == 1 || code == 4;
}

} // namespace

void Spa_View::stopSoundEffect(uint32_t id) {
    if (stage::Audio* audio = stage::services().audio)
        audio->stopEffect(id);
}

void Spa_View::stopToolSound() {
    stopAllActions();
    stopSoundEffect(soundId);
}

// A node is hit when its box, in its parent's space, holds the touch; a node
// on a hidden panel item (scale 0 somewhere above it) cannot be hit.
bool Spa_View::hits(stage::Node* node) const {
    for (const stage::Node* n = node; n && n != this; n = n->parent())
        if (n->scaleX() == 0 || n->scaleY() == 0)
            return false;
    stage::Node* parent = node->parent();
    const Vec2 local = parent->convertToNodeSpace(convertToWorldSpace(touchPoint));
    return node->boundingBox().contains(local);
}

bool Spa_View::onTouchesBegan(stage::Touch&) {
    tapMenuButton();
    if (!tapArrow(nextArrow, +1))
        tapArrow(prevArrow, -1);
    pickTool();
    return true;
}

bool Spa_View::pickTool() {
    struct Candidate {
        stage::Sprite* node;
        int code;
    };
    const Candidate order[] = {
        {item(1), 1},   {item(3), 3},   {item(2), 2},   {item(4), 4},   {item(6), 6},
        {item(5), 5},   {useItem4, 7},  {useItem3, 7},  {item(8), 8},   {item(9), 9},
        {item(10), 10}, {item(11), 11}, {item(12), 12}, {item(13), 13},
    };
    for (const Candidate& c : order) {
        if (hits(c.node)) {
            pickTool(c.code, c.node);
            return true;
        }
    }
    return false;
}

void Spa_View::pickTool(int code, stage::Sprite* fromNode) {
    selectedTool = code;
    TapSound();
    const ToolPicture picture = toolPicture(code);
    usedTool = createSprite(this, picture.image, touchPoint, 50, 1, 1);
    if (picture.anchor.x >= 0)
        usedTool->setAnchorPoint(picture.anchor);
    if (code == 7)
        usedTool->setTag(fromNode == useItem4 ? 10 : 20);

    if (isMaskTool(code)) {
        if (!maskCaptured) {
            setMask();
            maskCaptured = true;
            (code == 1 ? useItem1 : useItem2)->setScale(0);
        }
        return;
    }
    if (code == 12)
        useItem5->setScale(0);
    else if (code == 13)
        useItem6->setScale(0);
    else
        fromNode->setScale(0);
    addToolParticle(code);
    addProbe(code);
}

void Spa_View::addToolParticle(int code) {
    const stage::Size size = usedTool->contentSize();
    stage::NodePtr effect;
    if (code == 3 || code == 6 || code == 8) {
        effect = shaadi::makeParticleEffect("shower_view1_particle.plist");
        usedTool->addChild(effect, -1);
        effect->setPosition(40, size.height - 50);
    } else if (code == 9) {
        effect = shaadi::makeParticleEffect("steamParticle.plist");
        usedTool->addChild(effect);
        effect->setPosition(size.width / 2, size.height / 2 + 50);
    } else if (code == 12 || code == 13) {
        effect = shaadi::makeParticleEffect("Z_doorGlow.plist");
        usedTool->addChild(effect, -1);
        effect->setPosition(size.width / 2, size.height / 2);
    }
    toolParticle = effect.get();
}

void Spa_View::addProbe(int code) {
    const char* image = "fire.png";
    Vec2 offset;
    float scale = 1;
    float rotation = 0;
    switch (code) {
    case 2:
    case 5:
        offset = {0, 50}, scale = 5;
        break;
    case 3:
    case 6:
        image = "dummyShower.png", offset = {-50, 50}, rotation = 45;
        break;
    case 8:
        offset = {-50, 50};
        break;
    case 9:
        offset = {0, 150};
        break;
    case 10:
        offset = {-120, 0};
        break;
    case 11:
        offset = {-140, 20}, scale = 5;
        break;
    case 12:
    case 13:
        offset = {-150, 20};
        break;
    default:
        return; // the slices carry no probe
    }
    probeSprite = createSprite(this, image, touchPoint + offset, 50, scale, scale);
    probeSprite->setRotation(rotation);
    probeSprite->setVisible(false);
}

void Spa_View::onTouchesMoved(stage::Touch& touch) {
    if (!usedTool || selectedTool == 0)
        return;
    usedTool->setPosition(touchPoint + Vec2{0, kToolLift});
    runJob(touch);
    if (usedTool && selectedTool == 7)
        dropSlice();
}

void Spa_View::runJob(stage::Touch& touch) {
    switch (selectedTool) {
    case 1:
    case 4:
        paintMask(touch);
        break;
    case 2:
    case 5:
        towelMove();
        break;
    case 3:
    case 6:
        showerMove();
        break;
    case 8:
        rinseMove();
        break;
    case 9:
        rubMove({0, 150});
        break;
    case 10:
        pimpleMove();
        break;
    case 11:
        tweezersMove();
        break;
    case 12:
    case 13:
        rubMove({0, 50});
        break;
    default:
        break;
    }
}

void Spa_View::playToolSound(const char* file, float wait) {
    // The wait on the layer keeps the sound from restarting on every move.
    if (numberOfRunningActions() > 0)
        return;
    if (stage::Audio* audio = stage::services().audio)
        soundId = audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    runAction(stage::delay(wait));
}

void Spa_View::completeJob() {
    const size_t code = static_cast<size_t>(selectedTool);
    if (stageDone[code])
        return;
    setParticle(this, kCelebrationPoint, false);
    stageDone[code] = true;
    checkViewDone();
}

void Spa_View::checkViewDone() {
    stopToolSound();
    for (int code = 1; code <= kToolCount; ++code)
        if (!stageDone[static_cast<size_t>(code)])
            return;
    setParticle(this, touchPoint, true);
}

void Spa_View::removeToolFromScene() {
    // Removed at the next frame; from now on no callback works on them.
    if (probeSprite)
        probeSprite->runAction(stage::removeSelf());
    if (usedTool)
        usedTool->runAction(stage::removeSelf());
    probeSprite = nullptr;
    usedTool = nullptr;
    toolParticle = nullptr;
}

void Spa_View::putBackAfterJob(stage::Sprite* panelNode) {
    panelNode->setScale(1);
    removeToolFromScene();
    selectedTool = 0;
    stopToolSound();
}

void Spa_View::onTouchesEnded(stage::Touch&) {
    putBackOnRelease();
}

void Spa_View::onTouchesCancelled(stage::Touch&) {
    // A cancelled touch lifts the tool as a release does.
    putBackOnRelease();
}

void Spa_View::putBackOnRelease() {
    if (usedTool) {
        switch (selectedTool) {
        case 1:
            useItem1->setScale(1);
            break;
        case 4:
            useItem2->setScale(1);
            break;
        case 9:
            progressCount = 0, item(9)->setScale(1);
            break;
        case 12:
            progressCount = 0, useItem5->setScale(1);
            break;
        case 13:
            progressCount = 0, useItem6->setScale(1);
            break;
        case 7:
            (usedTool->tag() == 10 ? useItem4 : useItem3)->setScale(1);
            break;
        default:
            item(selectedTool)->setScale(1);
            break;
        }
        if (selectedTool == 1 || selectedTool == 4 || selectedTool == 7) {
            usedTool->runAction(stage::removeSelf());
            usedTool = nullptr;
        } else {
            removeToolFromScene();
        }
        selectedTool = 0;
    }
    stopToolSound();
}

} // namespace shaadi
