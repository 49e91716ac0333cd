/*
 * Checks how the figures of a search snapshot become texts and how a dialog shows them in
 * read-only edits. SearchInfoTexts yields pairs of control number and text, and Update must put
 * each text into the edit whose object name is that number. Hand-made snapshots fix the formats
 * and the order; the dialog is then examined before an update, after a real search and after a
 * blank snapshot.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <climits>

#include "tests/ui/panels/panels_support.h"
#include "ui/panels/move_notation.h"
#include "ui/panels/text_state_dialog.h"

namespace {

// The order in which SearchInfoTexts returns its entries, six figures and then two moves. It
// differs from the order of the rows on the dialog, which follows the rising numbers.
constexpr int CONTROLS[8] = {1017, 1022, 1009, 1020, 1021, 1023, 1018, 1019};

// The object name is the control number in decimal; the result is null when no such edit exists.
QLineEdit* EditOf(const QWidget& dialog, int control)
{
    return dialog.findChild<QLineEdit*>(QString::number(control));
}

}  // namespace

TEST(SearchInfoTexts, NumbersInTheirFormatsInWritingOrder)
{
    // The fifth text is bestValue - staticValue with its sign: 155 - 35 gives (+120), and zero
    // takes a plus. The last row's difference does not fit 32 bits. Evaluations per millisecond
    // equal thousands per second, so 2500 only needs a k.
    struct {
        int depth;
        std::int64_t evalCount;
        int staticValue, bestValue, evalsPerMs;
        const char* texts[6];  // 1017 1022 1009 1020 1021 1023
    } cases[] = {
        {7, 3000000000LL, 35, 155, 2500, {"7", "3000000000", "35", "155", "(+120)", "2500k"}},
        {3, 12345, 50, 15, 0, {"3", "12345", "50", "15", "(-35)", "0k"}},
        {1, 0, -40, -40, 1, {"1", "0", "-40", "-40", "(+0)", "1k"}},
        {0, 0, INT_MAX, INT_MIN, 0, {"0", "0", "2147483647", "-2147483648", "(-4294967295)", "0k"}},
    };
    for (const auto& c : cases) {
        SearchSnapshot s;
        s.depth = c.depth;
        s.evalCount = c.evalCount;
        s.staticValue = c.staticValue;
        s.bestValue = c.bestValue;
        s.evalsPerMs = c.evalsPerMs;
        const auto texts = SearchInfoTexts(s);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(texts[i].control, CONTROLS[i]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(texts[i].text, QString(c.texts[i])) << c.depth << ' ' << CONTROLS[i];
        // No case sets a move, and the all-zero move still has a text.
        EXPECT_EQ(texts[6].text, QStringLiteral("▲１一(00000)"));
    }
}

TEST(CTextStateDialog, LabelledReadOnlyEditsEmptyUntilTheFirstUpdate)
{
    CTextStateDialog dialog;
    // Shown so that the layout assigns the positions compared below.
    dialog.show();
    const struct {
        int control;
        const char16_t* label;  // null: the row has none
        Qt::Alignment alignment;
    } rows[] = {
        {1009, u"盤面評価値(&E):", Qt::AlignRight},   {1017, u"探索深さ(&D):", Qt::AlignRight},
        {1018, u"探索手(&C):", Qt::AlignLeft},        {1019, u"最善手(&B):", Qt::AlignLeft},
        {1020, u"最善手評価値(&V):", Qt::AlignRight}, {1021, nullptr, Qt::AlignRight},
        {1022, u"盤面評価回数(&N):", Qt::AlignRight}, {1023, u"Node/sec(&P):", Qt::AlignRight},
    };
    int previousTop = -1;
    for (const auto& row : rows) {
        QLineEdit* edit = EditOf(dialog, row.control);
        ASSERT_NE(edit, nullptr) << row.control;
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_TRUE(edit->text().isEmpty());
        // An edit's alignment also carries a vertical flag, which the mask removes.
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, row.alignment) << row.control;
        EXPECT_GT(edit->geometry().top(), previousTop) << row.control << " is below the row before";
        previousTop = edit->geometry().top();
        QString label;
        // A label belongs to the edit that is its buddy. If no label names the edit, the text
        // stays empty, as row 1021 expects.
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            if (l->buddy() == edit) label = l->text();
        EXPECT_EQ(label, row.label ? QString::fromUtf16(row.label) : QString()) << row.control;
    }
}

TEST(CTextStateDialog, UpdateShowsTheSnapshotsFiguresAndMoves)
{
    CTextStateDialog dialog;
    const SearchSnapshot s = SnapshotAfterSearch("startpos moves 5d5c 1b1c", 3);
    dialog.Update(s);
    for (const SearchInfoText& t : SearchInfoTexts(s))
        EXPECT_EQ(EditOf(dialog, t.control)->text(), t.text);
    EXPECT_EQ(EditOf(dialog, 1017)->text(), QStringLiteral("3"));
    EXPECT_EQ(EditOf(dialog, 1019)->text(), MoveNotation(s.bestMove, s.rootPosition));
    EXPECT_TRUE(EditOf(dialog, 1019)->text().startsWith(QStringLiteral("▲")));

    // A second update must replace the texts of the search, down to the moves and the signed
    // difference.
    dialog.Update(SearchSnapshot{});
    EXPECT_EQ(EditOf(dialog, 1018)->text(), QStringLiteral("▲１一(00000)"));
    EXPECT_EQ(EditOf(dialog, 1021)->text(), QStringLiteral("(+0)"));
    EXPECT_EQ(EditOf(dialog, 1023)->text(), QStringLiteral("0k"));
}
