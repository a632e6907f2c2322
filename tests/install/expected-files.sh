# The files the game installs, one path a line, sorted, below the prefix usr/ with the program
# in the folder given first (bin for make install, games for the Debian package) and its sound
# module in the library folder given second (lib for make install of a tree configured for
# /usr/local, lib/<the architecture's tuple> for the Debian package). Sourced by the tests of
# the installed tree and of the package.

# The sizes of the icons, in pixels.
icon_sizes="16 24 32 48 64 128 256 512"

expected_files() {
    {
        echo "usr/$1/mirvel"
        echo "usr/$2/mirvel/mirvel-sound.so"
        echo usr/share/applications/hu.quildar.Mirvel.desktop
        echo usr/share/doc/mirvel/changelog.gz
        echo usr/share/doc/mirvel/copyright
        for size in $icon_sizes; do
            echo "usr/share/icons/hicolor/${size}x${size}/apps/hu.quildar.Mirvel.png"
        done
        echo usr/share/man/hu/man6/mirvel.6.gz
        echo usr/share/man/man6/mirvel.6.gz
        echo usr/share/metainfo/hu.quildar.Mirvel.metainfo.xml
        echo usr/share/mime/packages/hu.quildar.Mirvel.xml
        for file in blue.jpg cling.wav green.jpg mirvel.jpg mirvel@2x.jpg mirvel@3x.jpg pop.wav red.jpg yellow.jpg; do
            echo "usr/share/mirvel/$file"
        done
    } | sort
}
