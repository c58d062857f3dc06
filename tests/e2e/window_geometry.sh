# shellcheck shell=bash disable=SC2034  # the variables set here are for the reading scripts
# Huewright's windows as the screenshot tests measure them: each window's
# client size and the controls whose pixels a test reads, as Left, Top,
# Width, Height in twips within the window's client area (a control in a
# frame adds the frame's Left and Top). Written down here from the layout,
# not read from the program. The tests that click a control find it by its
# accessible name instead (e2e_click_control), wherever it is; the memcheck
# session, which runs without AT-SPI, still clicks some of these. The layout
# itself is guarded by tests/ui/frm_main_dpi_test.cpp.
#
# Every shell test reads this file through ../lib/session.sh; the Python
# screenshot checks read it through pixels.control(). One assignment a line,
# NAME=(numbers), so that both can.

# The main window.
MAIN_CLIENT=(8055 4800)
FRAME_ATT=(120 0 3135 2655)
FRAME_RED=(3360 0 735 2655)
FRAME_GREEN=(4200 0 735 2655)
FRAME_BLUE=(5040 0 735 2655)
FRAME1=(5880 0 2055 2655)
TXT_BG_RED=(3480 240 495 375)
TXT_TEXT_RED=(3480 720 495 375)
TXT_LINK_RED=(3480 1200 495 375)
TXT_TEXT_GREEN=(4320 720 495 375)
TXT_VLINK_BLUE=(5160 2160 495 375)
NS_COLORS_COMBO=(6000 240 1815 315)
CMD_COPY=(480 2760 1335 495)
CMD_DEFAULT=(480 3360 1335 495)
CMD_QUIT=(480 4080 1335 495)
LBL_EXAMPLE_TEXT=(2280 2760 3495 495)

# The About window.
ABOUT_CLIENT=(4230 2730)
CMD_OK=(1560 2040 1215 495)
LABEL2=(240 1080 3855 255)
LABEL3=(240 1320 3855 255)
LABEL4=(480 1680 3255 255)

# The help window, F1's where no help file lies beside the program.
HELP_CLIENT=(7200 5760)
