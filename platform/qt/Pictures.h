#pragma once
// The pictures of picture buttons: a picture file, or one of the standard pictures named in the
// model ("aceptar", "cancelar", "salir" ...), drawn with the desktop style's icons.

#include <QIcon>

#include <string>

class QStyle;

namespace qtview {

QIcon PictureIcon(const std::string& picture, const QStyle* style);

// What a picture button without a caption does, in words, for its tooltip and for screen
// readers: "Salir" for the standard picture "salir" ..., the file's name for a picture file.
QString PictureName(const std::string& picture);

} // namespace qtview
