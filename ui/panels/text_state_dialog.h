#pragma once

#include <QString>
#include <array>

#include "engine/snapshot.h"
#include "ui/panels/panel_dialog.h"

class QLineEdit;

// One text of the search information panel: the number of its edit control and what it shows.
struct SearchInfoText {
    int control = 0;
    QString text;
};

// The eight texts of the search information panel from a snapshot, in the order the panel
// writes them: 1017 depth, 1022 evaluations, 1009 static value, 1020 best value, 1021 their
// difference with its sign, 1023 thousands of evaluations per second, 1018 the move being
// searched, 1019 the best move so far.
std::array<SearchInfoText, 8> SearchInfoTexts(const SearchSnapshot& snapshot);

// The search information panel: a modeless tool window of labelled read-only edits that shows
// the figures of the running search as text; it owns only its controls and keeps the last texts
// written. Used on the window's thread.
class CTextStateDialog : public CPanelDialog {
public:
    explicit CTextStateDialog(QWidget* parent = nullptr);

    void Update(const SearchSnapshot& snapshot);

private:
    QLineEdit* Edit(int control) const;

    std::array<QLineEdit*, 8> edits{};
};
