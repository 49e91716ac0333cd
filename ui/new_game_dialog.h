#pragma once

#include <QDialog>

class QButtonGroup;

// Who plays which side: four radio buttons, ▲ sente and △ gote each human or computer. Always
// opens with "sente human, gote computer" chosen. Modal; exec() answers the chosen assignment
// 0..3 on OK, -1 on cancel, Escape or the close box.
class CNewGameDialog : public QDialog {
public:
    explicit CNewGameDialog(QWidget* parent = nullptr);

    void accept() override;
    void reject() override { done(-1); }

private:
    int choice = 1;
    QButtonGroup* group;
};
