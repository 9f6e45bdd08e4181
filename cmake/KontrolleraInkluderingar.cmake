# Refuses includes against the library direction ui → report → app → crosssection →
# engine → core, and Qt headers in the record (except settings and help), the
# engine and the cross-section model. Included by the top-level CMakeLists.txt
# at configure time; also runs as a script at build time:
#   cmake -DSKENBRUS_KALLA=<source folder> -P cmake/KontrolleraInkluderingar.cmake

function(skenbrus_kontrollera_inkluderingar rot)
  # Folders of src/ that each library may not include from.
  set(forbjudna_core engine crosssection app report ui)
  set(forbjudna_engine crosssection app report ui)
  set(forbjudna_crosssection app report ui)
  set(forbjudna_app report ui)
  set(forbjudna_report ui)
  # Libraries without Qt; in core the settings and help files use QtCore.
  set(utan_qt core engine crosssection)
  set(qt_undantag "^src/core/(Installningar|Hjalp)\\.(h|cpp)$")

  set(include "^[ \t]*#[ \t]*include[ \t]*")
  set(fel "")
  foreach(del core engine crosssection app report)
    file(GLOB_RECURSE filer
      "${rot}/src/${del}/*.h" "${rot}/src/${del}/*.hpp" "${rot}/src/${del}/*.cpp" "${rot}/src/${del}/*.cc")
    list(JOIN forbjudna_${del} "|" mal)
    list(FIND utan_qt ${del} qt_index)
    foreach(fil ${filer})
      file(RELATIVE_PATH namn "${rot}" "${fil}")
      file(STRINGS "${fil}" rader REGEX "${include}[<\"]")
      foreach(rad ${rader})
        string(STRIP "${rad}" rad)
        if(rad MATCHES "${include}[<\"](\\./|\\.\\./)*(src/)?(${mal})/")
          string(APPEND fel "  ${namn}: ${rad}   (${del} may not include ${CMAKE_MATCH_3}/)\n")
        elseif(qt_index GREATER -1 AND rad MATCHES "${include}<Q" AND NOT namn MATCHES "${qt_undantag}")
          string(APPEND fel "  ${namn}: ${rad}   (${del} is standard C++ without Qt)\n")
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(fel)
    message(FATAL_ERROR
      "Includes against the library direction ui -> report -> app -> crosssection -> engine -> core "
      "(no Qt in core except Installningar/Hjalp, engine or crosssection):\n${fel}")
  endif()
endfunction()

if(SKENBRUS_KALLA)
  skenbrus_kontrollera_inkluderingar("${SKENBRUS_KALLA}")
else()
  get_filename_component(_skenbrus_rot "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  skenbrus_kontrollera_inkluderingar("${_skenbrus_rot}")
endif()
