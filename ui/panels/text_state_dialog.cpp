#include "ui/panels/text_state_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/dialog_units.h"
#include "ui/panels/move_notation.h"
#include "ui/panels/panel_window.h"

namespace {

// The rows from top to bottom; the row of 1021 has no label of its own, it continues 1020.
struct Row {
    int control;
    const char16_t* label;
    Qt::Alignment alignment;
};
constexpr Qt::Alignment NUMBER = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment MOVE = Qt::AlignLeft | Qt::AlignVCenter;
const Row ROWS[8] = {
    {1009, u"盤面評価値(&E):", NUMBER},   {1017, u"探索深さ(&D):", NUMBER},
    {1018, u"探索手(&C):", MOVE},         {1019, u"最善手(&B):", MOVE},
    {1020, u"最善手評価値(&V):", NUMBER}, {1021, nullptr, NUMBER},
    {1022, u"盤面評価回数(&N):", NUMBER}, {1023, u"Node/sec(&P):", NUMBER},
};

// The template's size in dialog units.
constexpr int WIDTH_UNITS = 148;
constexpr int HEIGHT_UNITS = 105;
constexpr int MARGIN_UNITS = 4;

}  // namespace

std::array<SearchInfoText, 8> SearchInfoTexts(const SearchSnapshot& s)
{
    // The difference is taken in 64 bits: two arbitrary 32-bit values may lie 2^32 - 1 apart.
    const long long difference = static_cast<long long>(s.bestValue) - s.staticValue;
    return {{
        {1017, QString::asprintf("%d", s.depth)},
        {1022, QString::asprintf("%lld", static_cast<long long>(s.evalCount))},
        {1009, QString::asprintf("%d", s.staticValue)},
        {1020, QString::asprintf("%d", s.bestValue)},
        {1021, QString::asprintf("(%+lld)", difference)},
        {1023, QString::asprintf("%dk", int(s.evalsPerMs))},
        {1018, MoveNotation(s.currentMove, s.rootPosition)},
        {1019, MoveNotation(s.bestMove, s.rootPosition)},
    }};
}

CTextStateDialog::CTextStateDialog(QWidget* parent) : CPanelDialog(parent)
{
    MakeToolWindow(this);
    // The panel has no caption; X11 shows the program's name for an empty title, so a space.
    setWindowTitle(QStringLiteral(" "));

    const QSize margin = DialogUnitsToPixels(MARGIN_UNITS, MARGIN_UNITS / 2, font());
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    grid->setHorizontalSpacing(margin.width());
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(1, 1);

    for (int row = 0; row < 8; ++row) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(ROWS[row].control));
        edit->setReadOnly(true);
        edit->setAlignment(ROWS[row].alignment);
        grid->addWidget(edit, row, 1);
        edits[row] = edit;
        if (ROWS[row].label) {
            auto* label = new QLabel(QString::fromUtf16(ROWS[row].label), this);
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
        }
    }
    setFixedSize(DialogUnitsToPixels(WIDTH_UNITS, HEIGHT_UNITS, font()));
}

void CTextStateDialog::Update(const SearchSnapshot& snapshot)
{
    for (const SearchInfoText& t : SearchInfoTexts(snapshot)) {
        QLineEdit* edit = Edit(t.control);
        if (!edit) continue;
        edit->setText(t.text);
        // A left-aligned text that does not fit shows its beginning, not its end.
        if (edit->alignment() & Qt::AlignLeft) edit->setCursorPosition(0);
    }
}

QLineEdit* CTextStateDialog::Edit(int control) const
{
    for (int row = 0; row < 8; ++row)
        if (ROWS[row].control == control) return edits[row];
    return nullptr;
}
