/*
 * Shows recorded runs as two tables and one run in detail. Turning the page on brings OnEnable,
 * and Reload fills both tables from the database, keeps the run ids and passes the first of the
 * last runs to Show. Choose turns a table and row into an id from those lists, and Show loads that
 * run and redraws the text, floor bars and life columns. Without a database the rows are hidden
 * and the detail part shows no run.
 */
#include "game/ui/records_page.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/records/records_report.h"
#include "game/records/run_recorder.h"

#include <algorithm>
#include <cstdio>

namespace rezo {
namespace {

Text* LabelOf(Button& button) { return button.gameObject().GetComponentInChildren<Text>(true); }

// Changes only the height: the width is kept, and a negative height becomes 0.
void SetHeight(Image* bar, float height) {
    if (!bar) return;
    RectTransform* rect = bar->GetComponent<RectTransform>();
    rect->SetSize({rect->sizeDelta.x, std::max(height, 0.0f)});
}

}  // namespace

RunRecordsDb* RecordsPage::Database() {
    RunRecorder* recorder = RunRecorder::Find();
    return recorder ? recorder->database() : nullptr;
}

std::string RecordsPage::RowText(const RunRecord& r) {
    // snprintf cuts a longer row to 159 characters and still terminates it.
    char text[160];
    std::snprintf(text, sizeof text, "#%lld  %s  %s  F%d  B%d  K%d  %s  %s", static_cast<long long>(r.id),
                  FormatRunDate(r.startedAt).c_str(), r.endingText().c_str(), r.floorsReached(), r.bossesBeaten(),
                  r.totalKills(), FormatRunTime(r.duration).c_str(), r.bot ? "BOT" : "YOU");
    return text;
}

void RecordsPage::Open() { gameObject().SetActive(true); }

void RecordsPage::Close() { gameObject().SetActive(false); }

void RecordsPage::OnEnable() { Reload(); }

void RecordsPage::FillTable(const std::vector<Ref<Button>>& rows, const std::vector<RunRecord>& runs) {
    for (size_t i = 0; i < rows.size(); ++i) {
        Button* row = rows[i].get();
        if (!row) continue;
        // Spare rows are hidden: with 10 rows and 3 runs, rows 0 to 2 show and 3 to 9 are off.
        row->gameObject().SetActive(i < runs.size());
        if (i < runs.size()) {
            if (Text* label = LabelOf(*row)) label->SetText(RowText(runs[i]));
        }
    }
}

void RecordsPage::Reload() {
    bestIds_.clear();
    lastIds_.clear();
    RunRecordsDb* db = Database();
    std::vector<RunRecord> best, last;
    if (db) {
        best = db->BestRuns(kRows);
        last = db->LastRuns(kRows);
    }
    // The ids follow the order of the rows, which lets Choose go from a row's index to its run.
    for (const RunRecord& r : best) bestIds_.push_back(r.id);
    for (const RunRecord& r : last) lastIds_.push_back(r.id);
    FillTable(bestRows, best);
    FillTable(lastRows, last);
    if (Text* s = status.get()) {
        const RunRecorder* recorder = RunRecorder::Find();
        if (!db) {
            s->SetText(recorder && !recorder->warning().empty() ? "RUN RECORDS ARE OFF: " + recorder->warning()
                                                                : "RUN RECORDS ARE OFF IN THIS RUN");
        } else {
            const int64_t count = db->RunCount();
            s->SetText(count == 0 ? "NO RUNS RECORDED YET" : std::to_string(count) + (count == 1 ? " RUN RECORDED" : " RUNS RECORDED"));
        }
    }
    // Id 0 stands for no run and makes Show clear the details.
    Show(!lastIds_.empty() ? lastIds_.front() : 0);
}

void RecordsPage::Choose(int table, int index) {
    // Table 0 is the best runs; other values mean the last runs. An index outside the list leaves
    // the shown run as it is.
    const std::vector<int64_t>& ids = table == 0 ? bestIds_ : lastIds_;
    if (index >= 0 && index < static_cast<int>(ids.size())) Show(ids[static_cast<size_t>(index)]);
}

void RecordsPage::Show(int64_t id) {
    // Stays 0 unless the load succeeds, so the id of the run shown before is not kept.
    shown_ = 0;
    std::optional<RunRecord> run;
    if (RunRecordsDb* db = Database(); db && id > 0) run = db->Load(id);
    if (run) shown_ = run->id;
    if (Text* t = runTitle.get()) {
        t->SetText(run ? "RUN #" + std::to_string(run->id) + ": " + run->endingText() + " on " + run->endScene
                       : "NO RUN CHOSEN");
    }
    if (Text* d = runDetails.get()) {
        std::string details;
        if (run) {
            details = FormatRunDate(run->startedAt) + "   " + FormatRunTime(run->duration) + "   seed " +
                      std::to_string(run->seed) + "   " + (run->bot ? "played by the bot" : "played by a person");
            int kills = 0;
            for (const auto& [kind, count] : run->kills) kills += count;
            details += "\nKILLS " + std::to_string(kills);
            for (const auto& [kind, count] : run->kills) details += "  " + kind + " " + std::to_string(count);
            if (!run->guns.empty()) {
                details += "\nGUNS";
                for (const std::string& g : run->guns) details += " " + g;
            }
            if (!run->passives.empty()) {
                details += "   PASSIVES";
                for (const std::string& p : run->passives) details += " " + p;
            }
        }
        d->SetText(details);
    }
    // Damage per floor: both bars of every floor on one scale.
    double most = 1;
    if (run) {
        // The highest value starts from 1, which prevents a division by zero when no damage was
        // recorded. If it ends at 200, a floor with 50 dealt gets a quarter of kBarHeight.
        for (const FloorRecord& f : run->floors) most = std::max({most, f.damageDealt, f.damageTaken});
    }
    for (size_t i = 0; i < dealtBars.size(); ++i) {
        // The loop runs over the bars, not the floors: bars past the last floor drop to 0, and
        // floors past the last bar go undrawn, though they still count in the scale.
        const FloorRecord* f = run && i < run->floors.size() ? &run->floors[i] : nullptr;
        SetHeight(dealtBars[i].get(), f ? static_cast<float>(f->damageDealt / most) * kBarHeight : 0);
        if (i < takenBars.size()) SetHeight(takenBars[i].get(), f ? static_cast<float>(f->damageTaken / most) * kBarHeight : 0);
        if (i < floorLabels.size()) {
            if (Text* label = floorLabels[i].get()) {
                char text[96] = "";
                if (f) std::snprintf(text, sizeof text, "%s\n%.0f / %.0f", f->scene.c_str(), f->damageDealt, f->damageTaken);
                label->SetText(text);
            }
        }
    }
    // Life over time: each column the lowest life in its stretch of the run (the last one known
    // where no sample falls in it).
    double maxLife = 1;
    if (run) {
        for (const LifeSample& s : run->life) maxLife = std::max(maxLife, s.life);
    }
    // A run without a positive duration counts as 1 long, so the stretches still have width.
    const double length = run && run->duration > 0 ? run->duration : 1;
    double known = -1;
    for (size_t c = 0; c < lifeColumns.size(); ++c) {
        double life = -1;
        if (run) {
            // With a length of 100 and 20 columns, column 3 covers 15 to 20.
            const double from = length * static_cast<double>(c) / static_cast<double>(lifeColumns.size());
            const double to = length * static_cast<double>(c + 1) / static_cast<double>(lifeColumns.size());
            for (const LifeSample& s : run->life) {
                // The small margin at both ends absorbs rounding. A sample right on a border, such
                // as 20 in that example, counts in columns 3 and 4, and one at the very end of the
                // run still lands in the last column.
                if (s.at + 1e-9 >= from && s.at < to + 1e-9) life = life < 0 ? s.life : std::min(life, s.life);
            }
        }
        // A column without samples is still at -1 and repeats the last known life. Before the
        // first sample there is none, and the column gets height 0.
        if (life < 0) life = known;
        known = life;
        SetHeight(lifeColumns[c].get(), life < 0 ? 0 : static_cast<float>(life / maxLife) * kLifeHeight);
    }
    if (Text* caption = lifeCaption.get()) {
        char text[96] = "";
        if (run) std::snprintf(text, sizeof text, "LIFE OVER %s (top: %.0f)", FormatRunTime(run->duration).c_str(), maxLife);
        caption->SetText(text);
    }
}

}  // namespace rezo
