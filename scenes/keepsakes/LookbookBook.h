#pragma once

#include "app/keepsakes/Look.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace shaadi::keepsakes {

// The lookbook's pages, over whatever holds them: a grid of the kept looks,
// newest first, nine to a page with arrows between pages; a touch on one
// opens it large with "Wear it again", "Let it go" (which asks first) and
// "Save a copy" (its picture out of the game, once a grown-up has let it).
// In letting-go mode (a full lookbook and a new look to keep) a touch on one
// asks whether to let it go for the new one. It takes every touch while it
// stands (it is the whole screen).
class LookbookBook : public stage::Node {
public:
    enum class Mode { browse, letGoForNew };
    struct Events {
        std::function<void(const Look&)> wear;  // "Wear it again"
        std::function<void(const Look&)> letGo; // a look let go (after "Yes")
        std::function<void()> close;            // the back button
    };
    static stage::RefPtr<LookbookBook> create(Mode mode, Events events);
    const char* typeName() const override { return "LookbookBook"; }
    void setEvents(Events events) { events_ = std::move(events); }

    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;
    static constexpr int kPerPage = kColumns * kRows;

    // ---- what a test or a script reaches --------------------------------------
    int page() const { return page_; }
    int pageCount() const;
    const std::vector<Look>& looks() const { return looks_; }
    void turnPage(int step);
    void openLook(size_t index); // index among all looks, newest first
    void closeLook();
    void askLetGo();
    void answerLetGo(bool yes);
    void exportOpenLook();
    bool isShowingLook() const { return opened_ >= 0; }
    // Reads the store again (after a keep or a removal).
    void refresh();

    static constexpr const char* kCellName = "lookbookCell";
    static constexpr const char* kLargeName = "lookbookLarge";
    static constexpr const char* kWearName = "lookbookWear";
    static constexpr const char* kLetGoName = "lookbookLetGo";
    static constexpr const char* kYesName = "lookbookYes";
    static constexpr const char* kNoName = "lookbookNo";
    static constexpr const char* kExportName = "lookbookExport";
    static constexpr const char* kExportMessageName = "lookbookExportMessage";
    static constexpr double kExportMessageSeconds = 2.5;
    static constexpr const char* kEmptyText = "Nothing kept yet.";
    static constexpr const char* kEmptyHint = "Touch the heart on a screen to keep it.";
    static constexpr const char* kFullText = "The lookbook is full: touch a look to let it go.";
    static constexpr const char* kAskText = "Let this look go?";

private:
    LookbookBook(Mode mode, Events events);
    void build();
    void showPage();
    bool touched(const stage::Node* node, stage::Vec2 world) const;
    bool onTouch(stage::Vec2 world);
    void showExportMessage(const std::string& text);
    stage::Sprite* addButton(stage::Node* parent, const std::string& image, const char* name,
                             stage::Vec2 at, const std::string& word = "");

    Mode mode_;
    Events events_;
    std::vector<Look> looks_;
    int page_ = 0;
    int opened_ = -1;
    bool asking_ = false;

    stage::Sprite* back_ = nullptr;
    stage::Sprite* previous_ = nullptr;
    stage::Sprite* next_ = nullptr;
    stage::Label* pageLabel_ = nullptr;
    stage::Node* grid_ = nullptr;
    std::vector<stage::Node*> cells_;
    stage::Node* large_ = nullptr;
    stage::Sprite* wear_ = nullptr;
    stage::Sprite* letGo_ = nullptr;
    stage::Sprite* export_ = nullptr;
    stage::Sprite* yes_ = nullptr;
    stage::Sprite* no_ = nullptr;
};

} // namespace shaadi::keepsakes
