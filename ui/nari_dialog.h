#pragma once

#include <QDialog>

// The promotion question: two buttons side by side named after the piece to be moved, "do not
// promote" on the left and "promote" on the right. Modal, on the window's thread.
// Results: PLAIN for the left button or the default confirm, PROMOTE for the right button,
// ABANDON when closed without a button (Escape, close box).
class CNariDialog : public QDialog {
public:
    enum Result { ABANDON = 0, PLAIN = 1, PROMOTE = 2 };

    CNariDialog(int pieceCode, QWidget* parent = nullptr);

    void accept() override { done(PLAIN); }
    void reject() override { done(ABANDON); }

private:
    int pieceCode;  // the code on the origin square
};

// The names on the two buttons for a piece type; empty for types that never reach the question.
const char* PlainName(int type);
const char* PromotedName(int type);
