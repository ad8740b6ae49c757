#!/usr/bin/perl
# The web build compiles every game source with emscripten's older C++ library, which has no
# floating-point from_chars, no std::format, no range views and only the experimental
# coroutines. This check names each use in the sources, so the native test run catches what
# would otherwise fail only in the web build. usage: portable_sources.pl ROOT
use strict;
use warnings;
use File::Find;

my $root = shift or die "usage: portable_sources.pl ROOT\n";
my @rooms = map { "$root/$_" } qw(engine platform content board tutorial progress services shell app);
my %allowed = ("$root/engine/coroutine.h" => 1, "$root/engine/number_text.cpp" => 1);
my @faults;
find(sub {
  return unless /\.(cpp|h)$/;
  my $file = $File::Find::name;
  return if $allowed{$file};
  open(my $in, '<', $file) or die "$file: $!\n";
  my @lines = <$in>;
  close $in;
  my %floats;  # names declared float or double in this file
  for my $line (@lines) {
    $floats{$1} = 1 while $line =~ /\b(?:float|double)\s+(\w+)\s*(?:=|;|\{|,)/g;
  }
  for my $n (0 .. $#lines) {
    my $line = $lines[$n];
    my $where = "$file:" . ($n + 1);
    push @faults, "$where: #include <coroutine> (include engine/coroutine.h)" if $line =~ /#include\s*<coroutine>/;
    push @faults, "$where: std::format" if $line =~ /std::format\b|#include\s*<format>/;
    push @faults, "$where: range views" if $line =~ /std::(?:ranges::)?views::|\|\s*std::views/;
    if ($line =~ /from_chars\s*\((.*)/) {
      my $args = $1 . ($lines[$n + 1] // '');
      for my $name (keys %floats) {
        if ($args =~ /,\s*\*?\b\Q$name\E\b\s*[,)]/) {
          push @faults, "$where: from_chars into the floating-point $name (use eng::ParseNumber)";
          last;
        }
      }
    }
  }
}, grep { -d } @rooms);
if (@faults) {
  print "$_\n" for sort @faults;
  exit 1;
}
print "every source builds for the web too\n";
