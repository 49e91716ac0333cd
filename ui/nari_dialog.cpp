/*
 * Labels the two buttons with the unpromoted and promoted names of the moving piece's type, and
 * ends the dialog with the clicked button's result.
 */
#include "ui/nari_dialog.h"

#include <QPushButton>

#include "rules/move.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_fit.h"

namespace {

constexpr const char* PLAIN_NAMES[] = {"", "歩兵", "銀将", "角行", "飛車"};
constexpr const char* PROMOTED_NAMES[] = {"", "と", "全", "龍馬", "龍王"};

}  // namespace

// The bound is HI, not the table's length, so both tables need an entry for each type up to HI.
const char* PlainName(int type) { return type >= 0 && type <= HI ? PLAIN_NAMES[type] : ""; }
const char* PromotedName(int type) { return type >= 0 && type <= HI ? PROMOTED_NAMES[type] : ""; }

CNariDialog::CNariDialog(int movingPiece, QWidget* parent) : QDialog(parent), pieceCode(movingPiece)
{
    const auto controls = BuildDialog(*this, resources::NARI_DIALOG);
    auto* plain = static_cast<QPushButton*>(controls.value(resources::IDC_NARI_PLAIN));
    auto* promote = static_cast<QPushButton*>(controls.value(resources::IDC_NARI_PROMOTE));
    const int type = TypeOf(pieceCode);
    plain->setText(QString::fromUtf8(PlainName(type)));
    promote->setText(QString::fromUtf8(PromotedName(type)));
    // The caption fit comes second because it compares the caption with the width this call
    // leaves.
    FitControlsToTexts(*this);  // the names replace the form's texts
    FitWidthToCaption(*this);
    connect(plain, &QPushButton::clicked, this, [this] { done(PLAIN); });
    connect(promote, &QPushButton::clicked, this, [this] { done(PROMOTE); });
}
