#pragma once
// The program's pictures: one set of icons drawn for this program, kept as resources
// (base/ui/resources) and rendered at whatever size a window asks for.
//
//   button->setIcon(DMImg::icon("salvar"));
//   sideBarButton->setIconSize(QSize(32, 32));            // every size is drawn sharp
//   label->setPixmap(DMImg::pixmap("aguarde", DMImg::tamanhoDaLista("ImgGeral48x48")));
//
// The image lists that windows used to take their pictures from are kept by name so that a
// window can ask for "the size of ImgGeral26x26" and get the size it always had.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <utility>

namespace app::ui {

class DMImg {
public:
    // The icon of that name, drawn at whatever size it is shown. An unknown name gives a
    // null icon and a warning on the log.
    static QIcon icon(const QString& nome);
    // The picture at exactly that size in logical pixels, for the given device pixel ratio.
    static QPixmap pixmap(const QString& nome, int tamanho, qreal dpr = 1.0);
    static bool existe(const QString& nome);
    // Every icon name, sorted.
    static QStringList nomes();

    // The image lists by name and picture size.
    static const QList<std::pair<QString, int>>& listas();
    // The picture size of a list ("ImgGeral26x26" → 24); 0 for an unknown list.
    static int tamanhoDaLista(const QString& lista);
};

}  // namespace app::ui
