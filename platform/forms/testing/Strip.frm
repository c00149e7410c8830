# A form whose picture is larger than a few pages of its program's image.
begin Form Strip
  begin PictureBox Picture1
    Picture = file "strip.bmp"
    AutoSize = True
  end
end
