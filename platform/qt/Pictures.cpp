/*
 * Turns a button's picture text into an icon or into words, first by an exact, case-sensitive
 * lookup among fixed names, then by taking the text as a file path.
 */
#include "platform/qt/Pictures.h"

#include <QFileInfo>
#include <QStyle>

#include <map>

namespace qtview {

QIcon PictureIcon(const std::string& picture, const QStyle* style) {
    if (picture.empty()) {
        return {};
    }
    static const std::map<std::string, QStyle::StandardPixmap> standard = {
        {"aceptar", QStyle::SP_DialogOkButton},
        {"cancelar", QStyle::SP_DialogCancelButton},
        {"salir", QStyle::SP_DialogCloseButton},
        {"imprimir", QStyle::SP_FileDialogDetailedView},
        {"buscar", QStyle::SP_FileDialogContentsView},
        {"agregar", QStyle::SP_FileDialogNewFolder},
        {"eliminar", QStyle::SP_TrashIcon},
        {"modificar", QStyle::SP_FileDialogInfoView},
        {"guardar", QStyle::SP_DialogSaveButton},
        {"ayuda", QStyle::SP_DialogHelpButton},
    };
    auto found = standard.find(picture);
    // A standard name wins over a file of that name; only this branch uses `style`, which must not
    // be null here.
    if (found != standard.end()) {
        return style->standardIcon(found->second);
    }
    const QString path = QString::fromStdString(picture);
    // A relative path is resolved against the working directory.
    if (QFileInfo::exists(path)) {
        return QIcon(path);
    }
    return {};
}

QString PictureName(const std::string& picture) {
    // Keep these keys equal to PictureIcon's: one missing here would come out as the raw key,
    // "salir" instead of "Salir".
    static const std::map<std::string, const char*> names = {
        {"aceptar", "Aceptar"},   {"cancelar", "Cancelar"},   {"salir", "Salir"},
        {"imprimir", "Imprimir"}, {"buscar", "Buscar"},       {"agregar", "Agregar"},
        {"eliminar", "Eliminar"}, {"modificar", "Modificar"}, {"guardar", "Guardar"},
        {"ayuda", "Ayuda"},
    };
    auto found = names.find(picture);
    if (found != names.end()) {
        return QString::fromUtf8(found->second);
    }
    // Drops the folder and only the last suffix: "img/logo.v2.png" gives "logo.v2".
    return QFileInfo(QString::fromStdString(picture)).completeBaseName();
}

} // namespace qtview
