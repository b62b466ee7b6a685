# cmake --build build --target package (scripts/package.sh): one .deb,
# pebblecount_<version>_<arch>.deb, of what `cmake --install` puts in /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pebblecount)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PEBBLE_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${PEBBLE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_OUTPUT_FILE_PREFIX "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PEBBLE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by name at run time, so dpkg-shlibdeps cannot see them: the digit and
# Chinese faces the screens ask for, the CJK fallback, the Latin face of the
# printable sheets (and the screens' Arial), the GStreamer plugins through
# which Qt Multimedia plays the WAV sounds, and Qt's SQLite driver plugin that
# keeps the learning record.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-dseg, fonts-lxgw-wenkai, fonts-noto-cjk, fonts-liberation, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libqt6sql6-sqlite")
# Chinese captions on Qt's own standard buttons; Qt's PostgreSQL driver for a
# school server (loaded only when pebblecount.ini names one).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6sql6-psql")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maths practice and number games for primary-school children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pebblecount (卵石算盘) is a maths-learning program for primary-school
children with a Simplified Chinese interface. One full-screen menu opens
seven modules: mixed arithmetic practice with printable worksheets, column
arithmetic, the 24 card game, equation elimination, multiplication blocks,
matchstick puzzles and a link-matching memory game.
.
Teachers also get pebblecount-cli, which prints problem sets, column
working and matchstick puzzles from the command line.
.
卵石算盘是给小学生用的数学学习软件，界面为简体中文。一个全屏菜单打开七个
模块：四则混合运算练习（可导出练习卷）、竖式计算、二十四点、算式消除、
乘法积木、火柴棒谜题和连连看记忆游戏。老师还可以用命令行工具
pebblecount-cli 打印题目、竖式和火柴棒谜题。")

include(CPack)
