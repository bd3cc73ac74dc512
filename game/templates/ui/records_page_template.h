#pragma once
// The main menu's RECORDS page: its own canvas over the menu, closed until its entry is chosen.

namespace rezo {

class RecordsPage;
class Scene;

RecordsPage& BuildRecordsPage(Scene& scene);

}  // namespace rezo
