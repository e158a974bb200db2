# Every third-party package, found once for the whole tree. Folders link the imported targets.
include_guard(GLOBAL)

find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Eigen3 REQUIRED NO_MODULE)
find_package(TBB REQUIRED)
find_package(Boost REQUIRED COMPONENTS filesystem regex thread system date_time)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(XercesC REQUIRED)
find_package(pugixml REQUIRED)
find_package(log4cxx REQUIRED)
# BLAS and LAPACK are OpenBLAS's single-threaded build, named here so that neither the machine's
# alternatives nor another installed BLAS decide: its threaded build would put a second pool under
# the solver's workers.
set(KTV_OPENBLAS_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-serial)
set(BLA_VENDOR OpenBLAS)
# A library FindBLAS cached elsewhere (such as the alternatives' link in the library folder) is
# looked up again.
foreach(var BLAS_openblas_LIBRARY LAPACK_openblas_LIBRARY)
  if(DEFINED CACHE{${var}} AND NOT "${${var}}" MATCHES "^${KTV_OPENBLAS_DIR}/")
    unset(${var} CACHE)
  endif()
endforeach()
list(PREPEND CMAKE_LIBRARY_PATH ${KTV_OPENBLAS_DIR})
find_package(LAPACK REQUIRED)
list(REMOVE_AT CMAKE_LIBRARY_PATH 0)
foreach(lib IN LISTS LAPACK_LIBRARIES)
  if(NOT lib MATCHES "^${KTV_OPENBLAS_DIR}/")
    message(FATAL_ERROR "LAPACK is ${lib}, not OpenBLAS in ${KTV_OPENBLAS_DIR}")
  endif()
endforeach()
find_path(KTV_CBLAS_INCLUDE_DIR cblas.h PATHS /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-serial
  NO_DEFAULT_PATH REQUIRED)
set_property(TARGET LAPACK::LAPACK APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${KTV_CBLAS_INCLUDE_DIR})
find_package(PkgConfig REQUIRED)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_library(CMINPACK_LIBRARY NAMES cminpack REQUIRED)
find_path(CMINPACK_INCLUDE_DIR cminpack-1/cminpack.h REQUIRED)
if(NOT TARGET cminpack::cminpack)
  add_library(cminpack::cminpack UNKNOWN IMPORTED)
  set_target_properties(cminpack::cminpack PROPERTIES
    IMPORTED_LOCATION ${CMINPACK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${CMINPACK_INCLUDE_DIR})
endif()
# CGAL (Debian libcgal-dev) is header-only; its exact number types are GMP's and MPFR's.
find_path(KTV_CGAL_INCLUDE_DIR CGAL/Polygon_mesh_processing/corefinement.h REQUIRED)
find_library(KTV_GMP_LIBRARY NAMES gmp REQUIRED)
find_library(KTV_MPFR_LIBRARY NAMES mpfr REQUIRED)
if(NOT TARGET cgal::headers)
  add_library(cgal::headers INTERFACE IMPORTED)
  set_target_properties(cgal::headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${KTV_CGAL_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${KTV_MPFR_LIBRARY};${KTV_GMP_LIBRARY}")
endif()
find_package(Qt5 REQUIRED COMPONENTS Core Gui Widgets Network Xml)
# The window path's X server cookie (libXau), the pictures' check of the display (libxcb) and the
# tests' X clients (libX11).
find_package(X11 REQUIRED COMPONENTS Xau xcb)
find_package(VTK REQUIRED COMPONENTS
  CommonCore CommonComputationalGeometry CommonDataModel CommonExecutionModel CommonMath CommonTransforms
  FiltersCore FiltersGeneral FiltersGeometry FiltersSources FiltersModeling FiltersExtraction
  IOGeometry IOLegacy IOImage IOXML
  RenderingCore RenderingOpenGL2 RenderingFreeType RenderingAnnotation
  InteractionStyle InteractionWidgets GUISupportQt ImagingCore)
