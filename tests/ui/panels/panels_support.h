#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "engine/snapshot.h"
#include "rules/position.h"

// One sheet of resources/images, as the panels load it.
QImage Sheet(const QString& fileName);

// What the widget shows: one paint of it, in the panels' picture format.
QImage Grab(QWidget& widget);

// The snapshot the controller would take right after the player searched the last position of
// `game` (a USI description) to `depth` plies.
SearchSnapshot SnapshotAfterSearch(const char* game, int depth);

// A set-up position as the board edit makes them: sente to move unless told otherwise.
struct Placed {
    int x, y, code;
};
Position EditedPosition(std::initializer_list<Placed> squares,
                        std::initializer_list<std::pair<int, int>> hands, int sideToMove = 0);

// How many pixels of the picture differ from `colour`.
int PixelsOtherThan(const QImage& picture, QRgb colour);
