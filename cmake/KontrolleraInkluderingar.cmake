# Refuses includes against the library direction ui → report → app → crosssection →
# engine → core (the report on the engine and the cross-section model only, the
# settings and help on the record only, the generated version header only above
# the cross-section model), and
# Qt headers in the record, the engine and the cross-section model. Included by
# the top-level CMakeLists.txt at configure time; also runs as a script at build time:
#   cmake -DSKENBRUS_KALLA=<source folder> -P cmake/KontrolleraInkluderingar.cmake

function(skenbrus_kontrollera_inkluderingar rot)
  # Folders of src/ that each library may not include from.
  set(forbjudna_core settings version engine crosssection app report ui)
  set(forbjudna_settings version engine crosssection app report ui)
  set(forbjudna_engine settings version crosssection app report ui)
  set(forbjudna_crosssection settings version app report ui)
  set(forbjudna_app report ui)
  set(forbjudna_report settings version app ui)
  # Libraries without Qt.
  set(utan_qt core engine crosssection)

  set(include "^[ \t]*#[ \t]*include[ \t]*")
  set(fel "")
  foreach(del core settings engine crosssection app report)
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
        elseif(qt_index GREATER -1 AND rad MATCHES "${include}<Q")
          string(APPEND fel "  ${namn}: ${rad}   (${del} is standard C++ without Qt)\n")
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(fel)
    message(FATAL_ERROR
      "Includes against the library direction ui -> report -> app -> crosssection -> engine -> core, "
      "report -> crosssection and engine, app -> settings (no Qt in core, engine or crosssection):\n${fel}")
  endif()
endfunction()

if(SKENBRUS_KALLA)
  skenbrus_kontrollera_inkluderingar("${SKENBRUS_KALLA}")
else()
  get_filename_component(_skenbrus_rot "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  skenbrus_kontrollera_inkluderingar("${_skenbrus_rot}")
endif()
