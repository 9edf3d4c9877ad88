# Build helpers shared by every folder. Each library folder globs its own sources, so adding a file or a
# sibling folder never means editing a parent CMakeLists.txt.

# Adds every direct child folder of <dir> that holds a CMakeLists.txt.
function(kivora_add_subdirs dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Sources (*.cpp, *.h) of the current folder and of the given subfolders, not recursive.
function(kivora_sources out)
  set(result)
  foreach(d "." ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kivora_framework_library(<name> [SUBDIRS ...] [DEPS ...]): a library of framework/<name>: shared while the app
# is a shared library too (one copy of each for the app and the tests), linked into the executable with it
# otherwise (no loading and binding of seven libraries at start).
function(kivora_framework_library name)
  cmake_parse_arguments(A "" "" "SUBDIRS;DEPS" ${ARGN})
  kivora_sources(srcs ${A_SUBDIRS})
  if(KIVORA_STATIC_APP)
    add_library(framework_${name} STATIC ${srcs})
  else()
    add_library(framework_${name} SHARED ${srcs})
  endif()
  target_include_directories(framework_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(framework_${name} PUBLIC ${A_DEPS})
  kivora_unity(framework_${name})
endfunction()

# kivora_add_test(<name> <command>...): add_test for a test binary (or the wrapper that runs one). In the
# instrumented build it runs through tests/sanitizer/retry_tracer_crash.sh, which runs the binary once more only when
# LeakSanitizer's own tracer crashed at exit.
function(kivora_add_test name)
  set(command ${ARGN})
  if(KIVORA_SANITIZE)
    list(PREPEND command ${PROJECT_SOURCE_DIR}/tests/sanitizer/retry_tracer_crash.sh)
  endif()
  add_test(NAME ${name} COMMAND ${command})
  kivora_sanitizer_env(${name})
endfunction()

# kivora_gtest(<name> [SHARDS n] [SUBDIRS ...] DEPS ...): one GoogleTest binary over the current folder's sources,
# run by ctest on the offscreen platform. With SHARDS the binary is n ctest tests, each running every n-th case
# (GoogleTest's own sharding), so a binary that walks every screen spreads over the cores instead of running last.
function(kivora_gtest name)
  cmake_parse_arguments(A "" "SHARDS" "SUBDIRS;DEPS" ${ARGN})
  kivora_sources(srcs ${A_SUBDIRS})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kivora_test_support ${A_DEPS})
  # Most test folders declare no class of their own for moc: their automoc step would scan and compile for nothing.
  set(needs_moc OFF)
  foreach(src IN LISTS srcs)
    file(STRINGS ${src} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|QML_ELEMENT|Q_PLUGIN_METADATA" LIMIT_COUNT 1)
    if(hits)
      set(needs_moc ON)
      break()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC ${needs_moc})
  # The host's portable core is tested without Qt in scope.
  if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/host/core$")
    kivora_use_pch(${name})
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;KIVORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT A_SHARDS OR A_SHARDS LESS 2)
    kivora_add_test(${name} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900)
    set_property(GLOBAL PROPERTY KIVORA_TESTS_OF_${name} ${name})
    return()
  endif()
  set(tests)
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name}_shard${shard})
    kivora_add_test(${test} $<TARGET_FILE:${name}>)
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}" TIMEOUT 900)
    list(APPEND tests ${test})
  endforeach()
  set_property(GLOBAL PROPERTY KIVORA_TESTS_OF_${name} ${tests})
endfunction()

# kivora_test_path(<target> <define> <path>): the test binary's <define> names <path> (a file or folder, or a
# generator expression of one) relative to the binary's folder; tests/support/test_paths.h reads it.
function(kivora_test_path target define path)
  target_compile_definitions(${target} PRIVATE
    "${define}=\"$<PATH:RELATIVE_PATH,${path},${CMAKE_CURRENT_BINARY_DIR}>\"")
endfunction()

# Every QML module's qmldir and type information go under one import path, build/qml/<uri as path>, so that
# qmlcachegen and qmllint resolve each module and everything it imports.
set(KIVORA_QML_IMPORT_DIR ${PROJECT_BINARY_DIR}/qml)

# Type information of classes that live outside the module (in the app or a framework library) and that the
# module registers with QML_FOREIGN: moc reads their headers once more, for the type information only (their
# own library compiles their moc code), so that the type registrar, qmllint and qmlcachegen see their
# properties. Without it a foreign type is an empty type to the tools.
function(kivora_foreign_metatypes target)
  set(jsons)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/foreign_types)
  set(includes "$<TARGET_PROPERTY:Qt6::Qml,INTERFACE_INCLUDE_DIRECTORIES>")
  foreach(header IN LISTS ARGN)
    # A header of the project by its path from the root; one of a library by its absolute path.
    if(IS_ABSOLUTE ${header})
      set(path ${header})
    else()
      set(path ${PROJECT_SOURCE_DIR}/${header})
    endif()
    string(MAKE_C_IDENTIFIER ${header} name)
    set(json ${dir}/${name}.cpp.json)
    add_custom_command(
      OUTPUT ${json}
      COMMAND Qt6::moc --output-json "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
              -o ${dir}/${name}.cpp ${path}
      DEPENDS ${path}
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND jsons ${json})
  endforeach()
  # The registrar takes every *metatypes.json among the target's sources as foreign types.
  set(collected ${dir}/${target}_foreign_metatypes.json)
  add_custom_command(
    OUTPUT ${collected}
    COMMAND Qt6::moc --collect-json -o ${collected} ${jsons}
    DEPENDS ${jsons} VERBATIM)
  target_sources(${target} PRIVATE ${collected})
endfunction()

# The instrumented build runs its QML from bytecode: the C++ that qmlcachegen writes for every binding was a sixth
# of a cold build there, and the tests exercise the same QML through the interpreter. Release compiles it.
option(KIVORA_QML_BYTECODE_ONLY "Compile the QML to bytecode only, without generated C++" OFF)

# kivora_qml_module(<target> URI <uri> [SUBDIRS ...] [DEPS ...] [FOREIGN <headers>] [IMPORTS <uris>]): the current folder (and the
# named subfolders) as one QML module: its *.qml files and its C++ sources (view models registered with QML_ELEMENT), as a static library with a
# static plugin that the app library links and imports. Resources live under qrc:/qt/qml/<uri as path>/.
# FOREIGN names headers (from the project root) of classes the module registers with QML_FOREIGN; IMPORTS names
# the Kivora modules it uses, in QML or C++ (QtQuick is always there, for colours and fonts): each is linked too
# (Kivora.DebtWizard is kivora_debt_wizard_qml), so DEPS names only libraries that are no Kivora module.
function(kivora_qml_module target)
  cmake_parse_arguments(A "" "URI" "DEPS;SUBDIRS;FOREIGN;IMPORTS" ${ARGN})
  foreach(dep IN LISTS A_DEPS)
    if(dep MATCHES "^kivora_.*_qml$")
      message(FATAL_ERROR "${target}: ${dep} is a Kivora module: name its URI in IMPORTS instead of DEPS")
    endif()
  endforeach()
  set(deps ${A_DEPS})
  foreach(uri IN LISTS A_IMPORTS)
    if(uri STREQUAL "Kivora")
      list(APPEND deps kivora_root_qml)
    elseif(uri MATCHES "^Kivora\\.(.+)$")
      string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" name "${CMAKE_MATCH_1}")
      string(REPLACE "." "_" name "${name}")
      string(TOLOWER "${name}" name)
      list(APPEND deps kivora_${name}_qml)
    endif()
  endforeach()
  kivora_sources(srcs ${A_SUBDIRS})
  file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
  foreach(d IN LISTS A_SUBDIRS)
    file(GLOB sub_qml CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.qml)
    list(APPEND qml_files ${sub_qml})
  endforeach()
  string(REPLACE "." "_" class_base ${A_URI})
  string(REPLACE "." "/" uri_path ${A_URI})
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI ${A_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${KIVORA_QML_IMPORT_DIR}/${uri_path}
    IMPORT_PATH ${KIVORA_QML_IMPORT_DIR}
    DEPENDENCIES QtQuick ${A_IMPORTS}
    CLASS_NAME ${class_base}Plugin
    QML_FILES ${qml_files}
    SOURCES ${srcs}
  )
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC kivora_app_interface ${deps})
  foreach(d IN LISTS A_SUBDIRS)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${d})  # the type registrations
  endforeach()
  if(A_FOREIGN)
    kivora_foreign_metatypes(${target} ${A_FOREIGN})
  endif()
  if(KIVORA_QML_BYTECODE_ONLY)
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  endif()
  kivora_use_pch(${target})
  set_property(GLOBAL APPEND PROPERTY KIVORA_QML_MODULES ${target})
endfunction()

# Precompiled headers: the Qt, QCoro and JSON headers that nearly every file of the app and its tests parses. No
# header of the project's own: an edit there would rebuild every object. Two hosts build them once each, because clang refuses a header built with -fPIC in a -fPIE executable
# and the other way round; every library reuses the first, every test and tool executable the second.
set(KIVORA_PCH_HEADERS
  <memory> <optional> <functional> <variant> <vector> <chrono> <map> <unordered_map> <string> <stdexcept>
  <exception> <typeinfo> <utility> <concepts> <type_traits>
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
  <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QUrl> <QtCore/QPointer> <QtCore/QTimer> <QtCore/QDebug>
  <QtCore/QAbstractListModel> <QtGui/QColor> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h>
  <QCoro/QCoroTask> <nlohmann/json.hpp>)
set(KIVORA_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <QtTest/QTest> <QtTest/QSignalSpy>)

function(kivora_pch_hosts)
  set(deps Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick QCoro6::Core QCoro6::Qml nlohmann_json::nlohmann_json)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/generated/pch/pch_library.cpp CONTENT "")
  add_library(kivora_pch_library OBJECT ${PROJECT_BINARY_DIR}/generated/pch/pch_library.cpp)
  target_include_directories(kivora_pch_library PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(kivora_pch_library PRIVATE ${deps})
  target_precompile_headers(kivora_pch_library PRIVATE ${KIVORA_PCH_HEADERS})

  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/generated/pch/pch_executable.cpp CONTENT "int main() { return 0; }\n")
  add_executable(kivora_pch_executable EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/generated/pch/pch_executable.cpp)
  # Qt Test's headers without its target: the target defines the test folder per directory, and a define that
  # differs from the header's makes clang refuse it.
  target_include_directories(kivora_pch_executable PRIVATE ${PROJECT_SOURCE_DIR}
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(kivora_pch_executable PRIVATE ${deps} GTest::gtest GTest::gmock)
  target_precompile_headers(kivora_pch_executable PRIVATE ${KIVORA_PCH_HEADERS} ${KIVORA_TEST_PCH_HEADERS})

  set_target_properties(kivora_pch_library kivora_pch_executable PROPERTIES AUTOMOC OFF
    CXX_COMPILER_LAUNCHER "${KIVORA_PYTHON};${PROJECT_SOURCE_DIR}/cmake/pch_checksum.py;${PROJECT_SOURCE_DIR};${PROJECT_BINARY_DIR};--")
endfunction()

# kivora_use_pch(<target>): the target compiles against the shared precompiled headers of its kind (and in
# batches, with KIVORA_UNITY_BATCH).
function(kivora_use_pch target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM kivora_pch_executable)
  else()
    target_precompile_headers(${target} REUSE_FROM kivora_pch_library)
  endif()
  kivora_unity(${target})
endfunction()

# Batched compilation: most of a unit's compile time goes to the headers and templates it shares with its
# neighbours, so CI compiles each target's own sources a batch at a time. CMake's unity build names every source
# by its absolute path, which no other clone's compiler cache would match; these batch files name them relative to
# the checkout. Every source still compiles alone (the default, for quick rebuilds of one file). The batches are
# made at configure time: a file-local name added later that clashes in its batch is renamed, or cmake run again.
set(KIVORA_UNITY_BATCH 0 CACHE STRING "Compile each target's sources in batches of this many (0: one by one)")
function(kivora_unity target)
  if(NOT KIVORA_UNITY_BATCH GREATER 1)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(own)
  foreach(s IN LISTS sources)
    if(NOT s MATCHES "\\.cpp$" OR s MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(abs ${s} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    string(FIND "${abs}" "${PROJECT_BINARY_DIR}/" in_build)
    string(FIND "${abs}" "${PROJECT_SOURCE_DIR}/" in_tree)
    if(NOT in_build EQUAL 0 AND in_tree EQUAL 0 AND EXISTS ${abs})
      list(APPEND own ${abs})
    endif()
  endforeach()
  list(LENGTH own count)
  if(count LESS 2)
    return()
  endif()
  list(SORT own)
  # Sources whose file-local names clash go to different batches (cmake/unity_batches.py).
  execute_process(COMMAND ${KIVORA_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py ${KIVORA_UNITY_BATCH} ${own}
                  OUTPUT_VARIABLE assignment COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py)
  string(REPLACE "\n" ";" assignment "${assignment}")
  set(batches)
  foreach(line IN LISTS assignment)
    if(line MATCHES "^([0-9]+) (.+)$")
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_MATCH_2})
      string(APPEND batch_${CMAKE_MATCH_1} "#include \"${rel}\"\n")
      list(APPEND batches ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES batches)
  foreach(index IN LISTS batches)
    set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(GENERATE OUTPUT ${batch} CONTENT "${batch_${index}}")
    target_sources(${target} PRIVATE ${batch})
  endforeach()
  set_source_files_properties(${own} PROPERTIES HEADER_FILE_ONLY ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Qt's rcc and qmlcachegen run through cmake/stable_output.py, which makes their output the same in every clone
# (file times, declaration order), so the compiler cache serves the generated sources' objects to a fresh clone.
function(kivora_stable_qt_generators)
  if(NOT CMAKE_HOST_UNIX)
    return()
  endif()
  foreach(tool IN ITEMS rcc qmlcachegen)
    set(target Qt6::${tool})
    get_target_property(real ${target} LOCATION)
    set(wrapper ${PROJECT_BINARY_DIR}/generated/tools/${tool})
    # The script's hash in the wrapper: an edit of the script runs the generators again.
    set(script ${PROJECT_SOURCE_DIR}/cmake/stable_output.py)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    file(SHA256 ${script} script_hash)
    file(CONFIGURE OUTPUT ${wrapper} CONTENT
      "#!/bin/sh\n# ${script_hash}\nexec \"${KIVORA_PYTHON}\" \"${script}\" ${tool} \"${real}\" \"$@\"\n")
    file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    get_target_property(configs ${target} IMPORTED_CONFIGURATIONS)
    list(TRANSFORM configs PREPEND IMPORTED_LOCATION_)
    foreach(property IN LISTS configs ITEMS IMPORTED_LOCATION)
      get_target_property(location ${target} ${property})
      if(location)
        set_property(TARGET ${target} PROPERTY ${property} ${wrapper})
      endif()
    endforeach()
  endforeach()
endfunction()

# Called once at the end of the top-level list file, after Qt's deferred finalizers made every module's targets.
# Qt's helper targets of a QML module (its compiled QML, its resources, its plugin's initializer) hold generated
# sources that moc never needs to see; their automoc steps cost a second each on a cold build.
# A module's compiled QML files are compiled in batches where the QML is bytecode only: each unit is one array
# of data in a namespace of its own, and loading the precompiled header cost more than the array.
function(kivora_finish_qml_modules)
  get_property(modules GLOBAL PROPERTY KIVORA_QML_MODULES)
  foreach(module IN LISTS modules)
    foreach(helper IN ITEMS ${module}_qmlcache ${module}plugin_init ${module}_resources_1 ${module}_resources_2
                            ${module}_resources_3)
      if(TARGET ${helper})
        set_target_properties(${helper} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      endif()
    endforeach()
    # The plugin class and its initializer are one small unit each over Qt's headers: the shared header is cheaper.
    foreach(plugin IN ITEMS ${module}plugin ${module}plugin_init)
      if(TARGET ${plugin})
        target_precompile_headers(${plugin} REUSE_FROM kivora_pch_library)
      endif()
    endforeach()
    if(KIVORA_QML_BYTECODE_ONLY AND KIVORA_UNITY_BATCH GREATER 1)
      kivora_batch_qmlcache(${module})
    endif()
  endforeach()
endfunction()

function(kivora_batch_qmlcache module)
  get_target_property(sources ${module} SOURCES)
  get_target_property(binary_dir ${module} BINARY_DIR)
  set(units)
  foreach(s IN LISTS sources)
    if(s MATCHES "/\\.rcc/qmlcache/.+_(qml|js|mjs)\\.cpp$")
      list(APPEND units ${s})
    endif()
  endforeach()
  list(LENGTH units count)
  if(count LESS 2)
    return()
  endif()
  set_source_files_properties(${units} TARGET_DIRECTORY ${module} PROPERTIES HEADER_FILE_ONLY ON)
  set(index 0)
  set(in_batch 0)
  set(content)
  foreach(unit IN LISTS units)
    file(RELATIVE_PATH rel ${binary_dir}/qmlcache_batches ${unit})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL KIVORA_UNITY_BATCH)
      file(GENERATE OUTPUT ${binary_dir}/qmlcache_batches/${module}_${index}.cpp CONTENT "${content}")
      target_sources(${module} PRIVATE ${binary_dir}/qmlcache_batches/${module}_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(in_batch 0)
      set(content)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    file(GENERATE OUTPUT ${binary_dir}/qmlcache_batches/${module}_${index}.cpp CONTENT "${content}")
    target_sources(${module} PRIVATE ${binary_dir}/qmlcache_batches/${module}_${index}.cpp)
  endif()
endfunction()

# kivora_test_cost(<test> <seconds>): a long test's (or all its shards') usual time in the instrumented build. ctest starts the costly
# tests first; a clean clone has no timings of its own, and a long test started last would run alone at the end.
function(kivora_test_cost target seconds)
  get_property(tests GLOBAL PROPERTY KIVORA_TESTS_OF_${target})
  if(NOT tests)
    set(tests ${target})  # a test added without kivora_gtest
  endif()
  list(LENGTH tests shards)
  math(EXPR each "${seconds} / ${shards}")
  set_tests_properties(${tests} PROPERTIES COST ${each})
endfunction()
