// The smallest GTK 3 program that shows what Velmora's intro shows first: a full-screen black
// window with one patch of colour. The start-up benchmark measures Velmora against it.
//   minimal_window <x> <y> <RRGGBB>      (the patch: 16 x 16 pixels at x, y)
#include <gtk/gtk.h>

#include <cstdlib>

namespace {

int gX = 0, gY = 0;
double gR = 1, gG = 1, gB = 1;

gboolean draw(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, gR, gG, gB);
    cairo_rectangle(cr, gX, gY, 16, 16);
    cairo_fill(cr);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 4) return 2;
    gX = std::atoi(argv[1]);
    gY = std::atoi(argv[2]);
    const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
    gR = ((rgb >> 16) & 0xFF) / 255.0;
    gG = ((rgb >> 8) & 0xFF) / 255.0;
    gB = (rgb & 0xFF) / 255.0;

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Minimal");
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_fullscreen(GTK_WINDOW(window));
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(draw), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
