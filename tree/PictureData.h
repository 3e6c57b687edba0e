#pragma once

// The picture field (Bilde) of an environment, a workplace or a protective-equipment
// item, by key.

#include <QByteArray>
#include <QString>

namespace risks {

class Connection;

enum class PictureOwner { Environment, Workplace, Equipment }; // Vide, Vieta or IALidz

// The stored bytes; empty when the row has no picture (or no such row).
QByteArray readPicture(const Connection &connection, PictureOwner owner, int key);
// The owner's name (Vide, Vieta or IALidz).
QString readPictureOwnerName(const Connection &connection, PictureOwner owner, int key);
// Stores the bytes unchanged.
void writePicture(Connection &connection, PictureOwner owner, int key, const QByteArray &bilde);
// Empties the field.
void clearPicture(Connection &connection, PictureOwner owner, int key);

} // namespace risks
