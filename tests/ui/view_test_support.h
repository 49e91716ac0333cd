#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>

#include "app/board_cells.h"
#include "app/modal_answers.h"
#include "resources/resource_tables.h"
#include "rules/notation.h"
#include "ui/board_geometry.h"
#include "ui/corvane_view.h"
#include "ui/panels/csa_log_dialog.h"

// A board view on Qt's offscreen platform with its modal questions answered in advance and its
// millisecond clock in the test's hand. The computer thinks one ply deep unless a test says
// otherwise, so that its moves come at once.
class ViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        PresetModalAnswers() = {};
        PresetModalAnswers().message = [this](const std::string& text) {
            messages.push_back(text);
        };
        PresetModalAnswers().promotion = [this](int code) {
            asked.push_back(code);
            return promotionAnswer;
        };
        view = std::make_unique<CCorvaneView>();
        view->SetClock([this] { return now; });
        view->Bot().SetDiagnostics(nullptr);
        view->Bot().SetMaxDepth(1);
        view->resize(BOARD_PICTURE_WIDTH, BOARD_PICTURE_HEIGHT);
        view->show();
    }

    void TearDown() override
    {
        view.reset();
        PresetModalAnswers() = {};
    }

    void NewGame(int assignment)
    {
        PresetModalAnswers().sideAssignment = [assignment] { return assignment; };
        ASSERT_TRUE(view->IsCommandEnabled(resources::ID_NEW_GAME));
        view->OnCommand(resources::ID_NEW_GAME);
    }

    QPoint CellCentre(int cell) const
    {
        int x, y;
        CellOrigin(cell, x, y);
        QPoint p(x + CELL_WIDTH / 2, y + CELL_HEIGHT / 2);
        if (view->IsFlipped())
            p = QPoint(BOARD_PICTURE_WIDTH - 1 - p.x(), BOARD_PICTURE_HEIGHT - 1 - p.y());
        return p;
    }
    void Click(int cell)
    {
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CellCentre(cell));
    }
    // Quick clicks on one cell in the order Qt 6 delivers them from X11 (recorded under Xvfb):
    // press, release, then double click, release in place of the second press, then a plain
    // press again for a third click.
    void QuickClicks(int cell, int count)
    {
        const QPoint at = CellCentre(cell);
        const QPoint global = view->mapToGlobal(at);
        ulong time = 900000;
        for (int i = 0; i < count; ++i) {
            const QEvent::Type press =
                i % 2 == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
            for (const QEvent::Type type : {press, QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held =
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
                QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
                e.setTimestamp(time += 60);
                QCoreApplication::sendEvent(view.get(), &e);
            }
        }
    }
    static int Square(const char* name) { return SquareCell(name[0] - '1', name[1] - 'a'); }
    // Two clicks, the first after `thinkingMs` of the mover's turn.
    void ClickMove(const char* from, const char* to, std::uint32_t thinkingMs = 1000)
    {
        now += thinkingMs;
        Click(Square(from));
        Click(Square(to));
    }

    // Clicks a board move after which the opponent cannot take the king at once, so that the
    // game goes on whatever the computer played.
    void ClickSafeMove(std::uint32_t thinkingMs = 1000)
    {
        const auto safe = [](Position& next) { return !next.IsMated() && !CanTakeTheKing(next); };
        ClickFirstBoardMove(safe, thinkingMs, "safe move");
    }

    // Whether the side to move can take the opponent's king at once.
    static bool CanTakeTheKing(Position& p)
    {
        Move reply;
        MoveCursor replies;
        while (p.NextMove(reply, replies, 0)) {
            p.MakeMove(reply);
            const bool taken = p.Winner() != 0;
            p.UnmakeMove();
            if (taken) return true;
        }
        return false;
    }

    // Clicks the first board move with no promotion to choose for which `wanted` holds on the
    // position after it, `thinkingMs` after the turn began; `what` names it when there is none.
    template <typename Wanted>
    void ClickFirstBoardMove(Wanted wanted, std::uint32_t thinkingMs, const char* what)
    {
        Position p = view->CurrentPosition();
        Move m;
        MoveCursor cursor;
        while (p.NextMove(m, cursor, 0)) {
            if (m.IsDrop() || m.Promotes() || p.IsLegal(m.WithPromotion(), 0)) continue;
            p.MakeMove(m);
            const bool chosen = wanted(p);
            p.UnmakeMove();
            if (!chosen) continue;
            now += thinkingMs;
            Click(SquareCell(m.fromX, m.fromY));
            Click(SquareCell(m.toX, m.ToRank()));
            return;
        }
        ADD_FAILURE() << "no " << what << " in " << ToSfen(p);
    }

    QStringList RecordLines() const
    {
        return view->RecordPanel()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QString LastRecordLine(int back = 0) const
    {
        const QStringList lines = RecordLines();
        return lines.size() > back ? lines[lines.size() - 1 - back] : QString();
    }
    int Ply() const { return view->CurrentPosition().Ply(); }

    // Runs the event loop (the view's timers among it) until the condition holds.
    template <typename Condition>
    bool Pump(Condition condition, int seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool NoWorker() const { return !view->HasThinkThread() && !view->HasPonderThread(); }

    std::uint32_t now = 5000;
    std::vector<std::string> messages;
    std::vector<int> asked;
    int promotionAnswer = 0;
    std::unique_ptr<CCorvaneView> view;
};
