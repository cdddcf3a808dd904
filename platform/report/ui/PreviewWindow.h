#pragma once
// The report preview: one page at a time, zoom, page navigation, printing and saving to the
// report's file formats (PDF, PNG, JPEG, text, spreadsheet). Every report of the program opens
// in it, maximised and modal.

#include "platform/report/Layout.h"

#include <QDialog>
#include <QImage>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace report {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, QWidget* parent = nullptr);

    // Shows the report maximised and waits until the user closes it.
    static void preview(Document doc, QWidget* parent = nullptr);

    const Document& document() const { return m_doc; }
    int pageCount() const { return m_doc.pageCount(); }
    int currentPage() const { return m_page; }  // from 0
    double zoom() const { return m_zoom; }      // 1.0 is 100 %

    void setPage(int index);
    void setZoom(double factor);  // kept between 10 % and 400 %
    void zoomToWidth();
    void zoomToPage();

    // Saves in the format of the path's extension. A failure is shown to the user and gives
    // false; nothing that was in the file is lost.
    bool saveAs(const QString& path);
    // The file name the save dialog offers first: the report's name as a PDF ("Relatório.pdf"
    // for a report without one), in the folder file dialogs open in (platform/dialogos).
    QString suggestedFileName() const;

public slots:
    void firstPage() { setPage(0); }
    void previousPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(pageCount() - 1); }
    void zoomIn();
    void zoomOut();
    // Asks for the printer and prints; throws NoPrinterError when the machine has none.
    void print();
    // Asks for the file and saves.
    void save();

private:
    void refresh();
    QWidget* makeToolBar();

    Document m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_image;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_view = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCountLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QAction* m_prevAction = nullptr;
    QAction* m_nextAction = nullptr;
    QAction* m_firstAction = nullptr;
    QAction* m_lastAction = nullptr;
};

}  // namespace report
