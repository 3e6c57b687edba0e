#pragma once

// The picture field (Bilde) of an environment or a workplace, by key.

#include <QByteArray>
#include <QString>

namespace risks {

class Connection;

enum class PictureOwner { Environment, Workplace }; // Vide or Vieta

// The stored bytes; empty when the row has no picture (or no such row).
QByteArray readPicture(const Connection &connection, PictureOwner owner, int key);
// The environment's or workplace's name (Vide or Vieta).
QString readPictureOwnerName(const Connection &connection, PictureOwner owner, int key);
// Stores the bytes unchanged.
void writePicture(const Connection &connection, PictureOwner owner, int key, const QByteArray &bilde);
// Empties the field.
void clearPicture(const Connection &connection, PictureOwner owner, int key);

} // namespace risks
