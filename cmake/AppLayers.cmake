# One static library per top-level folder; sources found by glob so that a
# new file needs no edit here. Each layer links all the layers below it.
#
# Includes are written from the project root ("net/access/Access.h"), but no
# target is given the root itself: each compiles against an include root of
# its own under build/include-roots/, a folder of links to the folders it may
# use (the layer and those below it). An include of a higher layer then finds
# no file and does not compile. scripts/check-layers covers what no compiler
# sees (headers included only from above, layers a tree does not build,
# cycles between subfolders).

# Makes build/include-roots/<name>/ hold a link to each of the given
# folders that exists; rebuilt at every configure so a changed layer order
# leaves no stale link behind.
function(app_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The layers up to and including the given one, in APP_LAYERS order.
function(app_layers_through layer out)
  set(result "")
  foreach(l IN LISTS APP_LAYERS)
    list(APPEND result ${l})
    if(l STREQUAL layer)
      break()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(app_layer_wanted layer out)
  if(APP_ONLY_LIBS STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
  else()
    string(REPLACE "," ";" wanted "${APP_ONLY_LIBS}")
    list(FIND wanted ${layer} idx)
    if(idx GREATER -1)
      set(${out} TRUE PARENT_SCOPE)
    else()
      set(${out} FALSE PARENT_SCOPE)
    endif()
  endif()
endfunction()

macro(app_add_layer layer)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_SOURCE_DIR}/${layer}/*.c)
  # The developer tools are a library of their own (app_add_dev_tools).
  list(FILTER _srcs EXCLUDE REGEX "/shell/dev/tools/")
  app_layer_wanted(${layer} _wanted)
  if(_srcs AND _wanted)
    add_library(app_${layer} STATIC ${_srcs})
    app_layers_through(${layer} _visible)
    app_include_root(${layer} _root ${_visible})
    # PRIVATE: a higher layer brings its own, wider root.
    target_include_directories(app_${layer} PRIVATE ${_root})
    target_include_directories(app_${layer} PUBLIC ${APP_GENERATED_DIR})
    target_link_libraries(app_${layer} PUBLIC ${APP_BUILT_LIBS} ${APP_EXT_${layer}})
    list(APPEND APP_BUILT_LIBS app_${layer})
  endif()
endmacro()

# shell/dev/tools: the developer menu, screen capture and developer tools.
# Built beside the shell for its tests; only a development build (Debug, or
# APP_DEVELOPMENT_BUILD) links them into the client, so a release client
# holds none of them.
function(app_add_dev_tools)
  file(GLOB_RECURSE _dsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shell/dev/tools/*.cpp)
  if(NOT _dsrcs OR NOT TARGET app_shell)
    return()
  endif()
  add_library(app_shell_dev STATIC ${_dsrcs})
  target_include_directories(app_shell_dev PRIVATE ${CMAKE_BINARY_DIR}/include-roots/shell)
  target_link_libraries(app_shell_dev PUBLIC app_shell)
endfunction()

# tests/<layer>/**/*.cpp become one binary test_<layer>, run in parallel by ctest.
# A layer's tests see that layer and those below it, the test helpers and the
# stand-in server; the stand-in's and the executable's tests see everything.
function(app_add_tests)
  foreach(layer IN LISTS APP_LAYERS ITEMS standin app)
    file(GLOB_RECURSE _tsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
    if(NOT _tsrcs)
      continue()
    endif()
    if(layer STREQUAL "standin")
      if(NOT TARGET app_standin)
        continue()
      endif()
      set(_libs app_standin ${APP_BUILT_LIBS})
    elseif(layer STREQUAL "app")
      if(NOT TARGET client)
        continue()
      endif()
      set(_libs app_client ${APP_BUILT_LIBS})
      if(TARGET app_shell_dev)
        list(APPEND _libs app_shell_dev)  # the developer tools against the wired client, in every build
      endif()
      if(TARGET app_standin)
        list(APPEND _libs app_standin)  # the wired client against the stand-in server in-process
      endif()
    else()
      if(NOT TARGET app_${layer})
        continue()
      endif()
      set(_libs ${APP_BUILT_LIBS})
      if(layer STREQUAL "shell" AND TARGET app_shell_dev)
        list(APPEND _libs app_shell_dev)  # the developer tools are tested in every build
      endif()
      if(TARGET app_standin)
        list(APPEND _libs app_standin)
      endif()
    endif()
    if(layer STREQUAL "standin" OR layer STREQUAL "app")
      set(_visible ${APP_LAYERS} app)
    else()
      app_layers_through(${layer} _visible)
    endif()
    app_include_root(test-${layer} _root ${_visible} tools tests)
    add_executable(test_${layer} ${_tsrcs})
    target_include_directories(test_${layer} PRIVATE ${_root} ${CMAKE_SOURCE_DIR}/tests ${APP_GENERATED_DIR})
    target_link_libraries(test_${layer} PRIVATE ${_libs} PkgConfig::HTTPLIB GTest::gtest GTest::gmock GTest::gtest_main)
    if(TARGET standin)
      add_dependencies(test_${layer} standin)
    endif()
    if(TARGET client)
      add_dependencies(test_${layer} client)
    endif()
    if(TARGET samplerig)
      add_dependencies(test_${layer} samplerig)
    endif()
    # Every test keeps its files under the build tree, never in the data
    # directory of the client a developer runs on the same machine.
    gtest_discover_tests(test_${layer} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT
                         "APP_DATA_DIR=${CMAKE_BINARY_DIR}/test-data")
  endforeach()
endfunction()

# bench/<name>.cpp become bench_<name>; each measures our code and its peer in one run.
function(app_add_benchmarks)
  file(GLOB _bsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS _bsrcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(bench_${name} PRIVATE ${APP_BUILT_LIBS} benchmark::benchmark)
    if(TARGET app_standin)
      target_link_libraries(bench_${name} PRIVATE app_standin)
    endif()
  endforeach()
  # The room page's frame draws the tests' sample room art.
  if(TARGET bench_room_page)
    target_sources(bench_room_page PRIVATE ${CMAKE_SOURCE_DIR}/tests/room/RoomSampleArt.cpp)
  endif()
  # The screens are the wired client's, taken to each screen through the
  # end-to-end tests' fixture.
  if(TARGET bench_screens AND TARGET app_client AND TARGET GTest::gtest)
    target_link_libraries(bench_screens PRIVATE app_client GTest::gtest)
  endif()
  # libcsv is a measuring peer of the story script benchmark only.
  if(TARGET bench_story_script)
    find_library(CSV_LIBRARY csv)
    if(CSV_LIBRARY)
      target_link_libraries(bench_story_script PRIVATE ${CSV_LIBRARY})
      target_compile_definitions(bench_story_script PRIVATE APP_HAVE_LIBCSV)
    endif()
  endif()
endfunction()

# fuzz/<name>.cpp become fuzz_<name> (clang with libFuzzer).
function(app_add_fuzzers)
  file(GLOB _fsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src IN LISTS _fsrcs)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${APP_BUILT_LIBS})
  endforeach()
endfunction()

# The checkout's and the build's own paths live in one generated header,
# "BuildPaths.h", included only where they are used: as compile definitions
# they would make every object differ between two checkouts and defeat the
# compiler cache.
function(app_generate_build_paths)
  set(_content "#pragma once\n#define APP_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\"\n#define APP_BINARY_DIR \"${CMAKE_BINARY_DIR}\"\n")
  if(TARGET client)
    string(APPEND _content "#define APP_CLIENT_EXE \"$<TARGET_FILE:client>\"\n")
  endif()
  if(TARGET standin)
    string(APPEND _content "#define APP_STANDIN_EXE \"$<TARGET_FILE:standin>\"\n")
  endif()
  if(TARGET samplerig)
    string(APPEND _content "#define APP_SAMPLERIG_EXE \"$<TARGET_FILE:samplerig>\"\n")
  endif()
  file(GENERATE OUTPUT ${APP_GENERATED_DIR}/BuildPaths.h CONTENT "${_content}")
endfunction()
