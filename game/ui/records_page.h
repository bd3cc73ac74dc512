#pragma once
// RecordsPage: the main menu's RECORDS page. Two tables, the best runs and the latest ones, each
// row a button (mouse, touch, keys and pad as in every menu); the chosen run's plot beside
// them: the damage dealt and taken on each floor as bars, and the life over the run as columns.
// It reads the run records each time it opens.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <vector>

namespace rezo {

class Button;
class GameObject;
class Image;
class RunRecordsDb;
class Text;
struct RunRecord;

class RecordsPage : public Behaviour {
public:
    static constexpr int kRows = 5;          // per table
    static constexpr int kFloorsShown = 4;   // floors in the damage plot
    static constexpr int kLifeColumns = 120;  // columns of the life plot
    static constexpr float kBarHeight = 200;  // the plots' heights, in canvas units
    static constexpr float kLifeHeight = 180;

    // Set by the template.
    std::vector<Ref<Button>> bestRows, lastRows;
    Ref<Text> status;  // "N runs recorded" or why there are none
    Ref<Text> runTitle, runDetails;
    std::vector<Ref<Image>> dealtBars, takenBars;
    std::vector<Ref<Text>> floorLabels;
    std::vector<Ref<Image>> lifeColumns;
    Ref<Text> lifeCaption;
    Ref<Button> closeButton;

    void Open();
    void Close();
    // Shows run `index` of the best (0) or last (1) table.
    void Choose(int table, int index);
    // The run shown in the plot (0: none).
    int64_t shownRun() const { return shown_; }

    // Where the page reads: the recorder's database (null when records are off).
    static RunRecordsDb* Database();
    // A table row's text.
    static std::string RowText(const RunRecord& run);

protected:
    void OnEnable() override;

private:
    void Reload();
    void Show(int64_t id);
    void FillTable(const std::vector<Ref<Button>>& rows, const std::vector<RunRecord>& runs);

    std::vector<int64_t> bestIds_, lastIds_;
    int64_t shown_ = 0;
};

}  // namespace rezo
