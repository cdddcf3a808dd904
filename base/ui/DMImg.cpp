/*
 * Icons come from the resource folder ":/icones/" as SVG files and are drawn on demand by
 * MotorSvg, a QIconEngine. It renders at the exact pixel size asked, keeps each result in
 * QPixmapCache, and takes the disabled look from the application style. icon keeps one QIcon per
 * known name in a static hash. existe and nomes register the resource first, and listas maps
 * image-list names to picture sizes.
 */
#include "base/ui/DMImg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

// Kept outside any namespace, because Q_INIT_RESOURCE cannot be used inside one.
static void iniciaRecursosIcones()
{
    Q_INIT_RESOURCE(icones);
}

namespace app::ui {

namespace {

QString caminho(const QString& nome)
{
    return QStringLiteral(":/icones/") + nome + QStringLiteral(".svg");
}

void garanteRecursos()
{
    // A function-local static runs its initializer once, even across threads, so the resource is
    // registered only on the first call.
    static const bool feito = (iniciaRecursosIcones(), true);
    (void)feito;
}

// Draws one SVG picture at the size asked; disabled and selected states come from the style.
class MotorSvg : public QIconEngine {
public:
    // The renderer is shared, so the copies made by clone all use one parsed SVG.
    explicit MotorSvg(QString nome) : m_nome(std::move(nome)), m_svg(std::make_shared<QSvgRenderer>(caminho(m_nome))) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Falls back to a ratio of 1.0 when the painter has no device.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, desenha(rect.size(), mode, dpr));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return desenha(size, mode, 1.0); }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return desenha(size, mode, scale);
    }

    // The SVG scales to any size, so the size asked is the size given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new MotorSvg(*this); }
    QString key() const override { return QStringLiteral("mirov-svg"); }
    // True when the SVG file could not be loaded.
    bool isNull() override { return !m_svg->isValid(); }

private:
    QPixmap desenha(const QSize& size, QIcon::Mode mode, qreal dpr) const
    {
        // Example: 24×24 logical at ratio 1.5 is rendered at 36×36 device pixels, and the cache
        // key carries those 36×36.
        const QSize px = (QSizeF(size) * dpr).toSize();
        const QString chave = QStringLiteral("mirov-%1-%2x%3-%4").arg(m_nome).arg(px.width()).arg(px.height()).arg(int(mode));
        QPixmap pm;
        // The icon state is not part of the key, so On and Off share one picture.
        if (QPixmapCache::find(chave, &pm)) return pm;
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        // A new QImage is not cleared, so it is filled with transparency before the SVG is drawn
        // on it.
        img.fill(Qt::transparent);
        {
            // The painter is scoped so it finishes before the image becomes a pixmap.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
        }
        pm = QPixmap::fromImage(img);
        if (mode == QIcon::Disabled && QApplication::style()) {
            QStyleOption opt;
            opt.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
        }
        // With the ratio set, the device-pixel picture is drawn at its logical size.
        pm.setDevicePixelRatio(dpr);
        QPixmapCache::insert(chave, pm);
        return pm;
    }

    QString m_nome;
    std::shared_ptr<QSvgRenderer> m_svg;
};

}  // namespace

bool DMImg::existe(const QString& nome)
{
    garanteRecursos();
    // An empty name is never an icon.
    return !nome.isEmpty() && QFile::exists(caminho(nome));
}

QStringList DMImg::nomes()
{
    garanteRecursos();
    QStringList r;
    const QStringList arquivos = QDir(QStringLiteral(":/icones")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    // chopped(4) strips ".svg", so "salvar.svg" lists as "salvar".
    for (const QString& a : arquivos) r << a.chopped(4);
    return r;
}

QIcon DMImg::icon(const QString& nome)
{
    // Only found icons are cached, so an unknown name warns again on every call.
    static QHash<QString, QIcon> cache;
    const auto it = cache.constFind(nome);
    if (it != cache.cend()) return *it;
    if (!existe(nome)) {
        qWarning("Ícone desconhecido: %s", qPrintable(nome));
        return QIcon();
    }
    QIcon i(new MotorSvg(nome));
    cache.insert(nome, i);
    return i;
}

QPixmap DMImg::pixmap(const QString& nome, int tamanho, qreal dpr)
{
    const QIcon i = icon(nome);
    // An unknown name gives a null pixmap rather than a blank one.
    if (i.isNull()) return QPixmap();
    return i.pixmap(QSize(tamanho, tamanho), dpr);
}

const QList<std::pair<QString, int>>& DMImg::listas()
{
    static const QList<std::pair<QString, int>> kListas = {
        {QStringLiteral("Img16x16"), 16},         {QStringLiteral("ImgImpressao"), 24},
        {QStringLiteral("ImgCadastro32x32"), 32}, {QStringLiteral("Img24x24"), 24},
        {QStringLiteral("ImgCadastro26x26"), 24}, {QStringLiteral("ImgGeral32x32"), 32},
        {QStringLiteral("ImgGeral26x26"), 24},    {QStringLiteral("ImgGeral48x48"), 48},
        {QStringLiteral("imgTCE"), 32},           {QStringLiteral("ImgPopMenu"), 16},
        {QStringLiteral("ImgBan16"), 16},         {QStringLiteral("ImgPneu26x26"), 26},
    };
    return kListas;
}

int DMImg::tamanhoDaLista(const QString& lista)
{
    // Names match regardless of case; the first list with that name wins.
    for (const auto& [nome, tamanho] : listas())
        if (nome.compare(lista, Qt::CaseInsensitive) == 0) return tamanho;
    return 0;
}

}  // namespace app::ui
